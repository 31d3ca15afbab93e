#include "publish/private_key.h"

#include <cstdint>
#include <optional>

#include "publish/digest.h"

namespace publish {
namespace {

constexpr std::string_view kBegin = "-----BEGIN OPENSSH PRIVATE KEY-----";
constexpr std::string_view kMagic("openssh-key-v1\0", 15);

// What stands between the lines of a file of OpenSSH's own format, behind its magic word.
std::optional<std::string> openSshBytes(std::string_view key) {
  const std::size_t begin = key.find(kBegin);
  if (begin == std::string_view::npos) return std::nullopt;
  const std::string_view rest = key.substr(begin + kBegin.size());
  const auto bytes = fromBase64(rest.substr(0, rest.find("-----END")));
  return bytes && bytes->starts_with(kMagic) ? std::optional(bytes->substr(kMagic.size())) : std::nullopt;
}

// Takes a number of four bytes, high one first; past the end: one larger than anything that follows.
std::uint32_t takeNumber(std::string_view& bytes) {
  if (bytes.size() < 4) {
    bytes = {};
    return UINT32_MAX;
  }
  std::uint32_t value = 0;
  for (const char byte : bytes.substr(0, 4)) value = value << 8U | static_cast<unsigned char>(byte);
  bytes.remove_prefix(4);
  return value;
}

// Takes a text with its length in front (RFC 4251, section 5); empty when the bytes end before.
std::string_view takeText(std::string_view& bytes) {
  const std::uint32_t size = takeNumber(bytes);
  if (size > bytes.size()) bytes = {};
  const std::string_view text = bytes.substr(0, size);
  bytes.remove_prefix(text.size());
  return text;
}

}  // namespace

bool needsPassphrase(std::string_view key) {
  const auto bytes = openSshBytes(key);
  if (!bytes) return key.find("ENCRYPTED") != std::string_view::npos;
  std::string_view rest = *bytes;
  return takeText(rest) != "none";
}

std::string publicKeyLine(std::string_view key) {
  const auto bytes = openSshBytes(key);
  if (!bytes) return "";
  std::string_view rest = *bytes;
  takeText(rest);  // the cipher, how the passphrase becomes its key, and with what numbers
  takeText(rest);
  takeText(rest);
  if (takeNumber(rest) != 1) return "";
  const std::string_view blob = takeText(rest);
  rest = blob;
  const std::string kind(takeText(rest));
  return kind.empty() ? "" : kind + " " + base64(blob);
}

}  // namespace publish
