// The rules of publishing, each as a table; keys and digests come from OpenSSH and from the standards' own
// examples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "publish/address.h"
#include "publish/compare.h"
#include "publish/digest.h"
#include "publish/known_hosts.h"
#include "publish/listing.h"
#include "publish/local_files.h"
#include "publish/retry.h"

namespace {

using namespace publish;

TEST(Publish, AddressesAreReadAsUsersWriteThem) {
  const struct {
    const char* text;
    const char* whole;  // user|password|host|port|folder|said again, or the fault's number
  } rows[] = {
      {"www.example.ge", "||www.example.ge|21||ftp://www.example.ge"},
      {" ftp://example.ge:2121/www/a%20b/ ", "||example.ge|2121|www/a b|ftp://example.ge:2121/www/a b"},
      {"ftp://example.ge//srv", "||example.ge|21|/srv|ftp://example.ge//srv"},
      {"ftps://me@x.ge:990", "me||x.ge|990||ftps://me@x.ge:990"},
      {"sftp://me:p%40ss@x.ge/srv/www/", "me|p@ss|x.ge|22|/srv/www|sftp://me@x.ge/srv/www"},
      {"SFTP://me@[::1]:2222/~/www", "me||::1|2222|www|sftp://me@[::1]:2222/~/www"},
      {"sftp://a@b@x.ge/", "a@b||x.ge|22|/|sftp://a@b@x.ge/"},
      {"http://x.ge", "1"},
      {"sftp://me@/x", "2"},
      {"", "2"},
      {"x.ge:0", "3"},
      {"x.ge:65536", "3"},
      {"x.ge:", "3"},
      {"x.ge:2a", "3"},
      {"ftp://x.ge/a%0D%0ADELE b", "4"},
      {"ftp://x y/", "4"},
  };
  for (const auto& row : rows) {
    AddressFault fault{};
    const auto a = parseAddress(row.text, fault);
    const std::string got = a ? a->user + "|" + a->password + "|" + a->host + "|" + std::to_string(a->port) +
                                    "|" + a->folder + "|" + addressText(*a)
                              : std::to_string(static_cast<int>(fault));
    EXPECT_EQ(got, row.whole) << row.text;
  }
}

TEST(Publish, WhatServersListIsUnderstood) {
  const std::int64_t now = secondsOf(2026, 1, 5, 12, 0, 0);
  EXPECT_EQ(now, 1767614400);
  const std::string lines =
      "total 12\r\n"
      "drwxr-xr-x    3 1000     1000         4096 Dec 31 23:59 .\r\n"
      "drwxr-xr-x    3 user name Domain Users    0 Dec 31 23:59 a folder\r\n"
      "-rw-r--r--    1 ftp      ftp    5000000000 Feb 29  2024 გვერდი  1.html\n"
      "lrwxrwxrwx    1 ftp      ftp             7 Jan 06 03:04 www -> /srv/ww\n"
      "11-23-25  10:07PM       <DIR>          Old stuff\r\n"
      "11-23-2025  12:07AM                 42 a.htm\r\n"
      "type=cdir;modify=20251123220730; /srv\r\n"
      "modify=20251123220730.5;Type=file;Size=17; x; y.css\r\n"
      "-rw-r--r--    1 ftp      ftp            17 Jan 01 00:00 ../evil\n"
      "?? nonsense\n";
  std::string got;
  for (const Entry& e : parseListing(lines, now)) {
    got += e.name +
           (e.folder ? "/"
            : e.link ? "@"
                     : "") +
           " " + std::to_string(e.size) + " " + std::to_string(e.time) + "~" + std::to_string(e.precision) +
           "\n";
  }
  EXPECT_EQ(got,
            "a folder/ 0 1767225540~60\n"
            "გვერდი  1.html 5000000000 1709164800~86400\n"
            "www@ 7 1767668640~60\n"
            "Old stuff/ 0 1763935620~60\n"
            "a.htm 42 1763856420~60\n"
            "x; y.css 17 1763935650~1\n");
}

TEST(Publish, ComparesHereThereAndLastSent) {
  // Each: size here (-1: not here), its time, whether its text is as sent, size when sent (-1: never), size
  // there
  // (-1: not there), its time; when it was sent all times were 1000.
  const struct {
    int here, hereTime;
    bool sameText;
    int sent, there, thereTime;
    const char* want;
  } rows[] = {
      {5, 1000, true, -1, -1, 0, "new"},        {5, 1000, true, -1, 5, 1000, "conflict"},
      {5, 1000, true, 5, -1, 0, "new"},         {5, 1000, true, 5, 5, 1000, "same"},
      {5, 2000, true, 5, 5, 1000, "same"},      {5, 2000, false, 5, 5, 1000, "changed"},
      {6, 1000, false, 5, 5, 1000, "changed"},  {5, 1000, true, 5, 6, 1000, "conflict"},
      {5, 1000, true, 5, 5, 1060, "conflict"},  {5, 1000, true, 5, 5, 1019, "same"},
      {6, 2000, false, 5, 5, 9000, "conflict"}, {-1, 0, true, 5, 5, 1000, "gone"},
      {-1, 0, true, 5, 6, 1000, "conflict"},    {-1, 0, true, 5, -1, 0, ""},
      {-1, 0, true, -1, 5, 1000, ""},
  };
  int number = 0;
  for (const auto& row : rows) {
    State state;
    std::vector<LocalFile> local;
    RemoteFiles remote;
    if (row.here >= 0) local.push_back({"a", "a", row.here, row.hereTime});
    if (row.sent >= 0) state.files["a"] = {row.sent, 1000, "text", row.sent, 1000, 60};
    if (row.there >= 0) {
      Entry entry;
      entry.size = row.there;
      entry.time = row.thereTime;
      entry.precision = 60;
      remote["a"] = entry;
    }
    const std::vector<Item> items =
        compare(local, state, remote, [&](const LocalFile&) { return row.sameText ? "text" : "other"; });
    const char* const names[] = {"new", "changed", "same", "gone", "conflict"};
    EXPECT_EQ(items.empty() ? "" : names[static_cast<int>(items[0].change)], std::string(row.want))
        << "row " << number;
    ++number;
  }
}

TEST(Publish, KnownHostsAreThoseOfOpenSsh) {
  const HostKey key{"Example.GE", 22, "ssh-ed25519", *fromBase64("AAAAC3NzaC1lZDI1NTE5AAAAIAbbccdd")};
  const std::string text = " ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIAbbccdd\n";
  const std::string other = " ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIAxxyyzz\n";
  const std::string salt = "0123456789abcdefghij";
  const std::string hidden = "|1|" + base64(salt) + "|" + base64(sha1Mac(salt, "example.ge"));
  const struct {
    std::string lines;
    Acquaintance want;
  } rows[] = {
      {"", Acquaintance::Unknown},
      {"example.org" + text, Acquaintance::Unknown},
      {"[example.ge]:2222" + text, Acquaintance::Unknown},
      {"#example.ge" + text, Acquaintance::Unknown},
      {"10.0.0.1,example.ge" + text, Acquaintance::Known},
      {"*.org,ex?mple.*" + text, Acquaintance::Known},
      {"*,!example.ge" + text, Acquaintance::Unknown},
      {hidden + text, Acquaintance::Known},
      {hidden + other, Acquaintance::Changed},
      {"example.ge" + other, Acquaintance::Changed},
      {"example.ge" + other + "example.ge" + text, Acquaintance::Known},
      {"@revoked *" + text + "example.ge" + text, Acquaintance::Changed},
      {"@cert-authority *" + other, Acquaintance::Unknown},
      {knownHostLine(key), Acquaintance::Known},
  };
  for (const auto& row : rows) EXPECT_EQ(lookUp(row.lines, key), row.want) << row.lines;
  EXPECT_EQ(linesOf(hidden + text + "x" + other, key), "example.ge" + text);
}

TEST(Publish, DigestsAreThoseOfTheStandards) {
  EXPECT_EQ(hex(sha256("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(hex(sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  Sha256 pieces;
  for (int i = 0; i < 1000; ++i) pieces.add(std::string(1000, 'a'));
  EXPECT_EQ(hex(pieces.bytes()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  EXPECT_EQ(hex(sha1Mac("Jefe", "what do ya want for nothing?")), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
  EXPECT_EQ(hex(sha1Mac(std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
            "aa4ae5e15272d00e95705637ce8a3b55ed402112");
  for (const std::string text : {"", "f", "fo", "foo", "foob"}) EXPECT_EQ(fromBase64(base64(text)), text);
  EXPECT_EQ(base64("foob"), "Zm9vYg==");
  EXPECT_FALSE(fromBase64("a*b"));
}

TEST(Publish, TriesAgainLaterAndLater) {
  const RetryPolicy policy{9, 1000, 5000};
  std::string pauses;
  for (int i = 1; i < 6; ++i) pauses += std::to_string(pauseAfter(policy, i)) + " ";
  EXPECT_EQ(pauses, "1000 2000 4000 5000 5000 ");
  for (const Fault fault :
       {Fault::Login, Fault::ChangedHostKey, Fault::Certificate, Fault::DiskFull, Fault::Stopped}) {
    EXPECT_FALSE(isWorthRetrying(fault));
  }
}

TEST(Publish, AServersPathIsTakenOnlyWhereItStaysInTheFolderAndWindowsCanHoldIt) {
  for (const char* good : {"a.htm", "ქალაქი/გვერდი 1.htm", ".htaccess", "a..b/con1.txt", "COM0.txt"}) {
    EXPECT_TRUE(isLocalPath(good)) << good;
  }
  for (const char* bad : {"", "..", "a/../b", "a//b", "..\\..\\x.htm", "c:x", "a?.htm", "a./b", "b ", "nul",
                          "a/Aux.htm", "lpt9.txt", "a\tb"}) {
    EXPECT_FALSE(isLocalPath(bad)) << bad;
  }
}

}  // namespace
