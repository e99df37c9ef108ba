/*
 * Checks that IntStore keeps whole numbers by text key in memory and in store.json inside a given
 * folder. Each successful set() is on disk when it returns, so tests open a second store on the
 * same folder to see what was really written. Trouble is reported through a callback, which the
 * fixture collects in errors, and the store goes on working from memory. The last test kills a
 * writing process to show that confirmed values survive.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using platform::IntStore;

// Read as binary so that the bytes compare exactly; a file that cannot be opened gives an empty
// text.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The stream closes on return, so the text is on disk before a store
// opens it.
void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "airport-store-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    IntStore open(const fs::path& folder) {
        // The callback writes into this fixture's errors, so all stores of a test share one list
        // and tests clear it between cases.
        return IntStore(folder.string(), [this](const std::string& line) { errors.push_back(line); });
    }
    IntStore open() { return open(dir); }

    fs::path dir;
    std::vector<std::string> errors;
};

TEST_F(StoreTest, ValuesAndOddKeysSurviveIntoTheNextInstance) {
    // Both int limits and keys with quotes, control characters and UTF-8 test the escaping. One
    // literal is split in two because "de" would otherwise be read as more hex digits of the
    // escape before it.
    const std::vector<std::pair<std::string, int>> entries = {
        {"RemoveAds", 1},
        {"", 7},
        {"lock with spaces", INT_MAX},
        {"quote\" and back\\slash", INT_MIN},
        {"new\nline\ttab\x01", -1},
        {"\xc3\xbcnic\xc3\xb6"
         "de \xe9\xa3\x9b \xe2\x9c\x88",
         0},
        {"{\"looks\": \"like json\"}", 42},
    };
    {
        // The inner block ends this store before the next one opens, so the values can reach it
        // just through the file.
        IntStore first = open();
        for (const auto& [key, value] : entries) EXPECT_TRUE(first.set(key, value)) << key;
    }
    IntStore second = open();
    EXPECT_EQ(second.values().size(), entries.size());
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(second.has(key)) << key;
        // The fallback 99 is not among the stored values, so a lost key cannot pass for a stored
        // 0.
        EXPECT_EQ(second.get(key, 99), value) << key;
    }
    EXPECT_FALSE(second.has("missing"));
    EXPECT_EQ(second.get("missing"), 0);
    EXPECT_EQ(second.get("missing", 5), 5);

    EXPECT_TRUE(second.set("RemoveAds", 0));
    EXPECT_EQ(open().get("RemoveAds", 99), 0);
    // errors.front() is evaluated only when the check fails, so an empty list is no problem here.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StoreTest, MissingFolderIsCreated) {
    fs::path nested = dir / "a" / "b c" / "data";
    IntStore store = open(nested);
    EXPECT_TRUE(store.set("k", 3));
    EXPECT_TRUE(fs::is_regular_file(store.filePath()));
    EXPECT_EQ(fs::path(store.filePath()).parent_path(), nested);
    EXPECT_EQ(open(nested).get("k"), 3);
    EXPECT_TRUE(errors.empty());
}

TEST_F(StoreTest, DamagedFileIsMovedAsideReportedAndStoreStartsEmpty) {
    // Texts that are not one complete JSON object, and objects with a value that is not a whole
    // number in int range. 2147483648 is one above the largest int and -2147483649 one below the
    // smallest. A single bad value condemns the whole file, even beside a good one.
    const std::vector<std::string> damaged = {
        "",
        "{",
        "{\"a\": 1,}",
        "[1, 2]",
        "17",
        "\"text\"",
        "{\"a\": \"1\"}",
        "{\"a\": 1.5}",
        "{\"a\": 1e3}",
        "{\"a\": true}",
        "{\"a\": null}",
        "{\"a\": {\"b\": 1}}",
        "{\"a\": 2147483648}",
        "{\"a\": -2147483649}",
        "{\"a\": 18446744073709551616}",
        "{\"ok\": 1, \"bad\": [1]}",
        "\xff\xfe garbage",
        "{\"a\": 1} trailing",
    };
    for (const std::string& contents : damaged) {
        SCOPED_TRACE(contents);
        // The loop variable refers into the vector, so the pointer difference is the row's index.
        // It gives each row a folder of its own, where the first damaged file is always number 1.
        fs::path folder = dir / std::to_string(&contents - damaged.data());
        fs::create_directories(folder);
        writeFile(folder / "store.json", contents);
        errors.clear();

        IntStore store = open(folder);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("damaged"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("store.json.damaged-1"), std::string::npos) << errors[0];
        EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];
        EXPECT_TRUE(store.values().empty());
        EXPECT_EQ(readFile(folder / "store.json.damaged-1"), contents);

        EXPECT_TRUE(store.set("after", 1));
        // The store must be usable straight after the move: the new value goes to a new
        // store.json, and the file set aside is left untouched.
        EXPECT_EQ(open(folder).get("after"), 1);
        EXPECT_EQ(readFile(folder / "store.json.damaged-1"), contents);
        EXPECT_EQ(errors.size(), 1u);
    }
}

TEST_F(StoreTest, EdgeValuesAndFormattingAreNotDamage) {
    struct Case {
        std::string contents;
        std::string key;
        int value;
    };
    // The escaped letter has to come back as its two UTF-8 bytes, -0 reads as 0, and of two equal
    // keys the last one wins.
    const std::vector<Case> cases = {
        {"{}", "", 0},
        {"{\"max\": 2147483647}", "max", INT_MAX},
        {"{\"min\": -2147483648}", "min", INT_MIN},
        {"{\"z\": -0}", "z", 0},
        {"\n  { \"spaced\" :\t5 }\n\n", "spaced", 5},
        {"{\"\\u00e9t\\u00e9\": 2}", "\xc3\xa9t\xc3\xa9", 2},
        {"{\"twice\": 1, \"twice\": 2}", "twice", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        fs::path folder = dir / std::to_string(&c - cases.data());
        fs::create_directories(folder);
        writeFile(folder / "store.json", c.contents);
        errors.clear();
        IntStore store = open(folder);
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The first row has no entry to look up, so it expects the fallback.
        EXPECT_EQ(store.get(c.key, 99), c.key.empty() ? 99 : c.value);
        EXPECT_FALSE(fs::exists(folder / "store.json.damaged-1"));
    }
}

TEST_F(StoreTest, EarlierDamagedFilesAreNeverOverwritten) {
    writeFile(dir / "store.json", "first damage");
    // Opened just for its effect: opening is what moves the damaged file aside.
    open();
    writeFile(dir / "store.json", "second damage");
    open();
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(readFile(dir / "store.json.damaged-1"), "first damage");
    // The second move finds number 1 taken and uses 2, so both damaged texts are kept.
    EXPECT_EQ(readFile(dir / "store.json.damaged-2"), "second damage");
    EXPECT_NE(errors[1].find("store.json.damaged-2"), std::string::npos) << errors[1];
}

TEST_F(StoreTest, UnreadableStoreIsMovedAsideWithWhatItHeld) {
    // A folder in place of the file cannot be read as one, whatever the user's rights. It is moved
    // as a whole, with its contents.
    fs::create_directories(dir / "store.json");
    writeFile(dir / "store.json" / "inside", "kept");
    IntStore store = open();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(readFile(dir / "store.json.damaged-1" / "inside"), "kept");
    EXPECT_TRUE(store.set("a", 1));
    EXPECT_EQ(open().get("a"), 1);
}

TEST_F(StoreTest, LeftoverTemporaryFileIsIgnoredAndCleaned) {
    writeFile(dir / "store.json", "{\"a\": 4}");
    // This is what a write broken off halfway leaves behind. The finished file still holds 4, and
    // the half-written 5 must not replace it.
    writeFile(dir / "store.json.tmp", "{\"a\": 5, half writ");
    IntStore store = open();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(store.get("a"), 4);
    EXPECT_FALSE(fs::exists(dir / "store.json.tmp"));
}

TEST_F(StoreTest, FailedWriteIsReportedKeepsOldFileAndValueInMemory) {
    {
        IntStore first = open();
        ASSERT_TRUE(first.set("a", 1));
    }
    IntStore store = open();
    // A folder where the temporary file must go makes every write fail, even for root.
    fs::create_directories(dir / "store.json.tmp");
    EXPECT_FALSE(store.set("a", 2));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not write"), std::string::npos) << errors[0];
    // Memory takes the new value although the write failed, so for now this store says 2 while a
    // newly opened one reads 1.
    EXPECT_EQ(store.get("a"), 2);
    EXPECT_EQ(open().get("a"), 1);

    fs::remove(dir / "store.json.tmp");
    // A write saves all values, not just the one being set, so setting "b" also brings the earlier
    // 2 for "a" to disk.
    EXPECT_TRUE(store.set("b", 3));
    IntStore later = open();
    EXPECT_EQ(later.get("a"), 2);
    EXPECT_EQ(later.get("b"), 3);
}

TEST_F(StoreTest, FolderThatCannotBeCreatedIsReported) {
    writeFile(dir / "plain file", "");
    // The parent is a plain file, so no folder can be made under it. Opening reports once, and the
    // failed set() below reports again.
    IntStore store = open(dir / "plain file" / "data");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_FALSE(store.set("a", 1));
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(store.get("a"), 1);
}

TEST_F(StoreTest, KeyThatIsNotUtf8StaysInMemoryWithoutBlockingOthers) {
    IntStore store = open();
    // The byte ff cannot occur in UTF-8, so this key cannot go into the file. It is reported once,
    // when it is set, and left out of later writes without a new report.
    EXPECT_FALSE(store.set("bad \xff key", 1));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(store.get("bad \xff key"), 1);
    EXPECT_TRUE(store.set("good", 2));
    EXPECT_EQ(errors.size(), 1u);
    IntStore later = open();
    EXPECT_EQ(later.get("good"), 2);
    EXPECT_FALSE(later.has("bad \xff key"));
}

// A read from a pipe may bring fewer bytes than asked for or be interrupted by a signal, so it
// repeats until the int is complete. It returns false at the end of the pipe or on an error.
bool readInt(int fd, int& value) {
    char* at = reinterpret_cast<char*>(&value);
    size_t got = 0;
    while (got < sizeof value) {
        ssize_t n = ::read(fd, at + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

// A child writes in a loop, confirming each finished set through a pipe, and is killed at some
// point of a later write. Every confirmed value must be there; at most the unconfirmed one more.
TEST_F(StoreTest, NothingStoredIsLostWhenKilledBetweenWrites) {
    const int keys = 7;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        fs::path folder = dir / std::to_string(round);
        // The parent closes its copy of the writing end after the fork. Otherwise the pipe would
        // not end when the child dies, and the last reading loop would wait for ever.
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves this block just by _exit or by being killed, so it does not run the
        // rest of the test or the fixture's clean-up of the shared folder.
        if (child == 0) {
            ::close(pipeFds[0]);
            // Any reported error ends the child with its own exit code, which the signal check
            // below then catches.
            IntStore store(folder.string(), [](const std::string&) { ::_exit(2); });
            for (int i = 1;; ++i) {
                // The order matters: "count" first, then the key, then the confirmation. A kill in
                // between can leave "count" one ahead of what was confirmed.
                store.set("count", i);
                store.set("key " + std::to_string(i % keys), i);
                if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(3);
            }
        }
        ::close(pipeFds[1]);
        int confirmed = 0;
        // Rounds wait for 1, 6, 21 and so on up to 246 confirmations, then for a short pause that
        // grows with the round, so the kill lands at different points of a write.
        int target = 1 + round * round * 5;
        while (confirmed < target && readInt(pipeFds[0], confirmed)) {}
        ::usleep(static_cast<useconds_t>(round * 300));
        ::kill(child, SIGKILL);
        // Confirmations sent before the kill may still be in the pipe. They must be read too, or
        // the stored values could be more than one ahead.
        int value = 0;
        while (readInt(pipeFds[0], value)) confirmed = value;
        ::close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that stopped by itself would prove nothing about being killed.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own";

        errors.clear();
        IntStore after = open(folder);
        EXPECT_TRUE(errors.empty()) << errors.front();
        int count = after.get("count");
        EXPECT_TRUE(count == confirmed || count == confirmed + 1) << count << " vs " << confirmed;
        for (int k = 0; k < keys; ++k) {
            // The last confirmed step that wrote key k. With 46 confirmed and k = 5, 41 % 7 is 6,
            // so it is step 40. Adding keys before the second % keeps the distance from going
            // negative: 1 confirmed and k = 3 gives 5, hence -4, and the key is skipped as not yet
            // written.
            int lastConfirmed = confirmed - ((confirmed - k) % keys + keys) % keys;
            if (lastConfirmed < 1) continue;
            int got = after.get("key " + std::to_string(k));
            // The step after the last confirmed one may have written its key before the kill, so
            // that newer value is accepted too.
            EXPECT_TRUE(got == lastConfirmed || got == confirmed + 1) << "key " << k << ": " << got;
        }
    }
}

}  // namespace
