#include "publish/private_key.h"

#include <string>

#include "publish/digest.h"

namespace publish {

bool needsPassphrase(std::string_view key) {
  constexpr std::string_view kBegin = "-----BEGIN OPENSSH PRIVATE KEY-----";
  // "openssh-key-v1", a zero, and how long the name of the cipher is, in four bytes.
  constexpr std::size_t kCipher = 19;
  const std::size_t begin = key.find(kBegin);
  if (begin == std::string_view::npos) {
    return key.find("ENCRYPTED") != std::string_view::npos;
  }
  const std::string_view rest = key.substr(begin + kBegin.size());
  const auto bytes = fromBase64(rest.substr(0, rest.find("-----END")));
  return bytes && bytes->size() > kCipher + 4 && bytes->compare(kCipher, 4, "none") != 0;
}

}  // namespace publish
