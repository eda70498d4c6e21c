// The cipher of CRYPT mode: printable to printable, its own inverse, the key
// preparation, and enciphered files written and read back.
#include <random>

#include "editor_fixture.h"
#include "files/files.h"

namespace {

std::string cipher(std::string bytes, long start) {
    cryptbuf(nullptr, static_cast<int>(start));
    cryptbuf(reinterpret_cast<unsigned char *>(&bytes[0]), static_cast<int>(bytes.size()));
    return bytes;
}

bool printable(unsigned char c) {
    return c >= 32 && c <= 126;
}

TEST(FilesCipher, MapsEveryPrintableCharacterToAPrintableOne) {
    std::mt19937 rng(7);
    for (long start : {0L, 1L, 1013L, 65535L, 123456789L}) {
        // Every printable character from the same state, and a long run of them.
        for (int c = 32; c <= 126; ++c) {
            const std::string out = cipher(std::string(1, static_cast<char>(c)), start);
            EXPECT_TRUE(printable(out[0])) << start << " " << c;
        }
        std::string run(20000, ' ');
        for (char &c : run) c = static_cast<char>(32 + rng() % 95);
        for (unsigned char c : cipher(run, start)) ASSERT_TRUE(printable(c)) << start;
    }
}

TEST(FilesCipher, LeavesOtherBytesAloneWithoutAdvancing) {
    const std::string plain = cipher("abc", 1013);
    const std::string mixed = cipher(std::string("a\t\0\x7f\x80\xff\r\nb\x1f"
                                                 "c",
                                                 11),
                                     1013);
    EXPECT_EQ(mixed, std::string({plain[0], '\t', '\0', '\x7f', '\x80', '\xff', '\r', '\n',
                                  plain[1], '\x1f', plain[2]}));
    EXPECT_NE(plain, "abc");
}

TEST(FilesCipher, RunningItAgainFromTheSameStartRestoresTheBytes) {
    std::mt19937 rng(11);
    std::string bytes(50000, '\0');
    for (char &c : bytes) c = static_cast<char>(rng());
    for (long start : {0L, 1013L, 99999L}) {
        const std::string once = cipher(bytes, start);
        EXPECT_NE(once, bytes);
        EXPECT_EQ(cipher(once, start), bytes) << start;
    }
}

TEST(FilesCipher, EncodekeyGivesAPrintableStoredFormThatDecodesToTheKey) {
    for (const char *typed : {"k", "secret", "a longer key with spaces ~!"}) {
        char key[NKEYLEN];
        std::strcpy(key, typed);
        encodekey(key);
        EXPECT_EQ(std::strlen(key), std::strlen(typed));
        EXPECT_STRNE(key, typed);
        for (const char *p = key; *p != '\0'; ++p) EXPECT_TRUE(printable(*p)) << typed;
        char again[NKEYLEN];
        std::strcpy(again, typed);
        encodekey(again);
        EXPECT_STREQ(key, again); // the same key always gives the same stored form
    }
}

class CryptTest : public FilesTest {
  protected:
    // Gives curbp CRYPT mode and the stored form of key.
    static void givekey(const char *key) {
        curbp->modes |= CRYPT;
        std::strcpy(curbp->crypt_key, key);
        encodekey(curbp->crypt_key);
    }
};

TEST_F(CryptTest, CryptprepRestoresTheStoredKeyAndSeedsTheCipherWithIt) {
    givekey("secret");
    const std::string stored = curbp->crypt_key;
    char typed[NKEYLEN] = "secret";
    encodekey(typed); // leaves the state that the key seeds
    const long reg = cryptreg;
    const int salt = cryptsalt;
    cryptbuf(nullptr, 5); // disturb
    EXPECT_EQ(cryptprep(), TRUE);
    EXPECT_TRUE(cryptactive);
    EXPECT_EQ(curbp->crypt_key, stored);
    EXPECT_EQ(cryptreg, reg);
    EXPECT_EQ(cryptsalt, salt);
    // Without CRYPT mode nothing is enciphered.
    curbp->modes &= ~CRYPT;
    EXPECT_EQ(cryptprep(), TRUE);
    EXPECT_FALSE(cryptactive);
}

TEST_F(CryptTest, AMissingKeyIsAskedForWithoutEcho) {
    curbp->modes |= CRYPT;
    keys("hidden\r");
    clearoutput();
    EXPECT_EQ(cryptprep(), TRUE);
    EXPECT_TRUE(shown("Encryption String: "));
    EXPECT_FALSE(shown("hidden")) << output();
    EXPECT_TRUE(disinp);
    char stored[NKEYLEN] = "hidden";
    encodekey(stored);
    EXPECT_STREQ(curbp->crypt_key, stored);
    // Cancelled or empty, the prompt's answer stops the transfer.
    curbp->crypt_key[0] = '\0';
    keys("\x07");
    EXPECT_EQ(cryptprep(), ABORT);
    keys("\r");
    EXPECT_EQ(cryptprep(), FALSE);
    EXPECT_STREQ(curbp->crypt_key, "");
}

TEST_F(CryptTest, AnEncipheredFileReadsBackWithTheSameKey) {
    const std::string plain = "Hello, world\n\tTabbed line\n\nlast line";
    settext(plain);
    givekey("key");
    ASSERT_EQ(writeout(path("c").c_str()), TRUE);
    const std::string file = readfile("c");
    ASSERT_EQ(file.size(), plain.size() + 1);
    for (size_t i = 0; i < plain.size(); ++i) {
        if (printable(plain[i])) {
            EXPECT_TRUE(printable(file[i])) << i;
        } else {
            EXPECT_EQ(file[i], plain[i]) << i; // tabs and line ends stay as they are
        }
    }
    EXPECT_NE(file.substr(0, 12), "Hello, world");
    // The file format is fixed: this is what the key "key" makes of the first line.
    EXPECT_EQ(file.substr(0, 12), "9inixgQ6)^Nt");
    settext("");
    ASSERT_EQ(readin(path("c").c_str(), TRUE), TRUE);
    EXPECT_EQ(text(), plain);
    // Another buffer with the same key and text writes the same file.
    switchbuffer(bfind("other", true, 0));
    settext(plain);
    givekey("key");
    ASSERT_EQ(writeout(path("d").c_str()), TRUE);
    EXPECT_EQ(readfile("d"), file);
    // Any other key, even one character off, reads other text.
    for (const char *wrong : {"kez", "kex", "Key", "ke", "key "}) {
        givekey(wrong);
        ASSERT_EQ(readin(path("c").c_str(), TRUE), TRUE);
        EXPECT_NE(text(), plain) << wrong;
    }
}

TEST_F(CryptTest, ALongEncipheredFileReadsBackAcrossBlocks) {
    // Lines of every length up to 300, some text of 200 kB: lines cross the blocks in
    // which the file is read, and the cipher runs on through all of them.
    std::string plain;
    for (int i = 0; plain.size() < 200000; ++i)
        plain += std::string(static_cast<size_t>(i % 300), static_cast<char>(' ' + i % 95)) + "\n";
    plain.pop_back();
    settext(plain, '\0'); // "|" is text here, not the dot marker
    givekey("long key");
    ASSERT_EQ(writeout(path("long").c_str()), TRUE);
    settext("");
    ASSERT_EQ(readin(path("long").c_str(), TRUE), TRUE);
    EXPECT_TRUE(text() == plain);
}

TEST_F(CryptTest, SetEncryptionKeyStoresThePreparedKeyOnly) {
    keys("\x1b"
         "Eabc\r"); // M-E
    run();
    char stored[NKEYLEN] = "abc";
    encodekey(stored);
    EXPECT_STREQ(curbp->crypt_key, stored);
    EXPECT_EQ(curbp->modes & CRYPT, 0); // the key does not switch the mode on
}

} // namespace
