// Camera control list files: items, records, and the per-camera box.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <random>

#include "camera/ccl_box.h"
#include "camera/ccl_reader.h"

using namespace ptc::camera;

namespace {

// Drains a CclItemReader until Next returns an empty optional, keeping the items in the order
// read, so each case can compare the whole split at once.
std::vector<std::string> Items(std::string_view data) {
    std::vector<std::string> items;
    CclItemReader reader(data);
    while (auto item = reader.Next()) items.push_back(*item);
    return items;
}

// One splitting case: what is printed on failure, data is the raw file text and items is the full
// list the reader must yield.
struct ItemCase {
    const char* what;
    std::string data;
    std::vector<std::string> items;
};

class CclItemTest : public ::testing::TestWithParam<ItemCase> {};

TEST_P(CclItemTest, SplitsItems) {
    EXPECT_EQ(Items(GetParam().data), GetParam().items) << GetParam().what;
}

// Blank-only lines yield nothing, but an empty item between commas, or after a trailing comma, is
// kept. CR LF ends a line once, so "a\r\n\r\nb" gives two items, not an empty one between them.
// Records are not tied to lines.
INSTANTIATE_TEST_SUITE_P(
    Cases, CclItemTest,
    ::testing::Values(ItemCase{"commas and CRLF",
                               "T\r\nZoom In,H,08 00 00 20\r\n",
                               {"T", "Zoom In", "H", "08 00 00 20"}},
                      ItemCase{"lone LF and lone CR", "a\nb\rc", {"a", "b", "c"}},
                      ItemCase{"CR LF is one line end", "a\r\n\r\nb", {"a", "b"}},
                      ItemCase{"quoted comma", "\"Indoor, 3200K\",H", {"Indoor, 3200K", "H"}},
                      ItemCase{
                          "text after the closing quote is dropped", "\"ab\"cd,e", {"ab", "e"}},
                      ItemCase{"quoted item runs over a line end", "\"a\r\nb\",c", {"a\r\nb", "c"}},
                      ItemCase{"unclosed quote runs to the end", "x,\"abc", {"x", "abc"}},
                      ItemCase{"blanks around unquoted items", "  a b  ,\t c \r\n", {"a b", "c"}},
                      ItemCase{"blanks inside quotes are kept", " \" a \" ,b", {" a ", "b"}},
                      ItemCase{"empty items between commas", "a,,b,", {"a", "", "b", ""}},
                      ItemCase{"records share and span lines",
                               "n1,H,01 02,n2\r\nA\r\nID?",
                               {"n1", "H", "01 02", "n2", "A", "ID?"}},
                      ItemCase{"blank lines give no item", "a\r\n   \r\n\nb\r\n  ", {"a", "b"}},
                      ItemCase{"empty file", "", {}}));

// The first item is the title, then items go in threes: name, marker, command. Only an upper-case
// H marks hex; an empty marker is read as ASCII too.
TEST(ParseCcl, TitleRecordsAndMarkers) {
    const CclList list = ParseCcl("Title\r\nZoom In,H,08 00 00 20\r\nLower,h,ID?\r\nNone,,x");
    EXPECT_EQ(list.title, "Title");
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].name, "Zoom In");
    EXPECT_TRUE(list.commands[0].hex());
    EXPECT_EQ(list.commands[0].command, "08 00 00 20");
    EXPECT_FALSE(list.commands[1].hex());  // lower-case h is ASCII
    EXPECT_FALSE(list.commands[2].hex());
    EXPECT_FALSE(list.incomplete);
    EXPECT_FALSE(list.truncated);
}

// After the title the items are A,H,01 and then the tail. "Half" and "Half,H" leave one or two
// spare items, so one record and incomplete. "Half,H," splits into Half, H and an empty item, a
// whole second record with an empty command.
TEST(ParseCcl, IncompleteLastRecordKeepsTheOthers) {
    for (const char* tail : {"Half", "Half,H", "Half,H,"}) {
        const CclList list = ParseCcl(std::string("T\nA,H,01\n") + tail);
        ASSERT_EQ(list.commands.size(), std::strcmp(tail, "Half,H,") == 0 ? 2u : 1u) << tail;
        EXPECT_EQ(list.commands[0].name, "A");
        EXPECT_EQ(list.incomplete, std::strcmp(tail, "Half,H,") != 0) << tail;
    }
}

// 103 records are written, c0 to c102. The list keeps the first kMaxCclRecords, ending at c100,
// and flags truncation only because more followed.
TEST(ParseCcl, StopsAfterThe101stRecord) {
    std::string data = "T\r\n";
    for (int i = 0; i < 103; ++i) {
        const std::string n = std::to_string(i);
        data.append("c").append(n).append(",A,x").append(n).append("\r\n");
    }
    const CclList list = ParseCcl(data);
    ASSERT_EQ(list.commands.size(), kMaxCclRecords);
    EXPECT_EQ(list.commands.back().name, "c100");
    EXPECT_TRUE(list.truncated);
    // Exactly 101 is whole.
    data = "T\r\n";
    for (int i = 0; i < 101; ++i) data += "c,A,x\r\n";
    EXPECT_FALSE(ParseCcl(data).truncated);
}

// Random bytes (weighted to the reader's special characters) never crash,
// hang or yield more than the records the data can hold.
TEST(ParseCcl, RandomBytes) {
    // A fixed seed makes any failing round repeat exactly.
    std::mt19937 rng(20240601);
    const std::string special = ",\"\r\n \tH";
    for (int round = 0; round < 3000; ++round) {
        // Lengths run from 0 to 599 bytes, so empty input is covered too.
        std::string data(rng() % 600, '\0');
        for (char& c : data) {
            c = rng() % 2 ? special[rng() % special.size()] : static_cast<char>(rng() % 256);
        }
        const CclList list = ParseCcl(data);
        ASSERT_LE(list.commands.size(), kMaxCclRecords);
        // However the bytes split, the count stays within the cap and within a bound that grows
        // with the input length.
        ASSERT_LE(list.commands.size(), data.size() / 3 + 1);
    }
}

// Two temporary folders. dirs() lists dir before other, and the box takes a name from the earlier
// folder when both hold it.
class CclBoxTest : public ::testing::Test {
  protected:
    QTemporaryDir dir, other;
    // The ASSERT ends only this helper on failure, not the calling test.
    void write(const QTemporaryDir& d, const QString& name, const QByteArray& data) {
        QFile f(d.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QStringList dirs() const { return {dir.path(), other.path()}; }
};

TEST_F(CclBoxTest, ListsControlListsOfAnyCaseFirstFolderFirst) {
    write(dir, QStringLiteral("b.CCL"), "B\r\n");
    write(dir, QStringLiteral("a.ccl"), "A\r\n");
    write(dir, QStringLiteral("notes.txt"), "x");
    write(other, QStringLiteral("a.ccl"), "shadowed\r\n");
    write(other, QStringLiteral("c.Ccl"), "C\r\n");
    CclBox box;
    box.ListFiles(dirs());
    EXPECT_TRUE(box.fileMode());
    EXPECT_TRUE(box.enabled());
    EXPECT_EQ(box.entries(), (QStringList{"a.ccl", "b.CCL", "c.Ccl"}));
    EXPECT_EQ(box.label(), QStringLiteral("Select CCL File"));
    box.Choose(0);
    EXPECT_EQ(box.label(), QStringLiteral("A (no commands)"));
}

// Empty folders leave the box disabled with nothing to choose.
TEST_F(CclBoxTest, NoFiles) {
    CclBox box;
    box.ListFiles(dirs());
    EXPECT_FALSE(box.enabled());
    EXPECT_TRUE(box.entries().isEmpty());
    EXPECT_EQ(box.label(), QStringLiteral("No CCL Files Found"));
}

// Choosing a file loads it and returns nothing to send; the box then lists command names under the
// unquoted title. Only a second Choose in command mode returns a record, with its quotes gone.
// Indexes outside the list return nothing.
TEST_F(CclBoxTest, LoadsThenPicksWithoutSending) {
    write(dir, QStringLiteral("z.CCL"),
          "\"Zoom, Cam\"\r\nZoom In,H,08 00 00 20\r\nId,A,\"ID?\"\r\n");
    CclBox box;
    box.ListFiles(dirs());
    EXPECT_FALSE(box.Choose(0));
    EXPECT_FALSE(box.fileMode());
    EXPECT_EQ(box.entries(), (QStringList{"Zoom In", "Id"}));
    EXPECT_EQ(box.label(), QStringLiteral("Zoom, Cam"));
    const auto picked = box.Choose(1);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->command, "ID?");
    EXPECT_FALSE(box.Choose(2));  // past the end: nothing
    EXPECT_FALSE(box.Choose(-1));
}

TEST_F(CclBoxTest, ProblemsAreNamedAndKeepWhatWasRead) {
    write(dir, QStringLiteral("cut.CCL"), "Cut\r\nA,H,01\r\nB,H");
    write(dir, QStringLiteral("gone.CCL"), "Gone\r\n");
    CclBox box;
    box.ListFiles(dirs());
    ASSERT_EQ(box.entries(), (QStringList{"cut.CCL", "gone.CCL"}));
    // The file is deleted after listing, so opening it fails only when chosen.
    ASSERT_TRUE(QFile::remove(dir.filePath(QStringLiteral("gone.CCL"))));
    box.Choose(1);
    // Still the file list, to pick another.
    EXPECT_TRUE(box.fileMode());
    EXPECT_TRUE(box.label().startsWith(QStringLiteral("Cannot open gone.CCL")))
        << box.label().toStdString();
    box.Choose(0);
    EXPECT_EQ(box.entries(), QStringList{"A"});
    // The whole record A survives the cut, and the label gives the count read.
    EXPECT_EQ(box.label(), QStringLiteral("Cut (file ends mid-record: 1 command read)"));
    EXPECT_TRUE(box.Choose(0));
}

}  // namespace
