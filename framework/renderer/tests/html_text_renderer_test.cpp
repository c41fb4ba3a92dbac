// The renderer's two passes on a canvas with fixed metrics: styles, lines, tabs, tables, pictures, links.
#include <gtest/gtest.h>
#include <wx/imagbmp.h>

#include "fake_canvas.h"
#include "temp_folder.h"
#include "html_text_renderer.h"

namespace framework {
namespace {

using testing::FakeCanvas;

// Each test gets its own renderer with the default sheet. Within a test the renderer is reused, so
// a style sheet or hot link set once stays in force for later render calls.
class RendererTest : public ::testing::Test {
  protected:
    // Measures and draws the text; the canvas keeps what the drawing pass drew.
    FakeCanvas& render(std::string_view text, wxRect rect = wxRect(0, 0, 400, 300)) {
        // Measuring gets its own canvas, so nothing it might record is counted among the drawn
        // items.
        FakeCanvas measuring;
        // A fresh canvas drops the earlier drawings; a DrawnText pointer taken before another
        // render call is no longer valid.
        canvas = FakeCanvas();
        measured = renderer.Measure(measuring, text);
        renderer.Draw(canvas, text, rect);
        return canvas;
    }

    // Declared before the renderer, which is given its address: members are built in this order
    // and destroyed in reverse.
    testing::Resources resources;
    CHtmlTextRenderer renderer{&resources, testing::grey_system_colour};
    FakeCanvas canvas;
    wxSize measured;
};

TEST_F(RendererTest, DoubledLessThanDrawsOne) {
    render("a<<b");
    ASSERT_TRUE(canvas.text("a<b"));
}

// Weight 400 doubles to 800, and the nested tag's 1600 is cut to 900. Each closing tag brings back
// the weight from before its opening tag, which gives the falling half of the list.
TEST_F(RendererTest, BoldDoublesTheWeightUpTo900) {
    render("n<b>b<b>bb</b>b</b>n");
    ASSERT_EQ(canvas.texts.size(), 5u);
    const int weights[] = {400, 800, 900, 800, 400};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(canvas.texts[i].font.weight, weights[i]) << i;
}

// The "/b" has no open "b" to end, so it must not end the italic style in its place; only "/i"
// does.
TEST_F(RendererTest, UnmatchedClosingTagKeepsTheStyle) {
    render("<i>a</b>b</i>c");
    EXPECT_TRUE(canvas.text("b")->font.italic);
    EXPECT_FALSE(canvas.text("c")->font.italic);
}

// Sizes 1 to 7 are steps of a size table, where 3 stands for 12 pixels. The value 8 is beyond the
// table and is taken as 8 pixels. The attribute and the style property must agree on this.
TEST_F(RendererTest, FontSizesByAttributeAndProperty) {
    renderer.SetStyleSheet(".three {font-size: 3}\r\n.eight {font-size: 8}");
    render("<font size=3>a</font><font size=8>b</font><span class=three>c</span><span class=eight>d</span>");
    EXPECT_EQ(canvas.text("a")->font.height, 12);
    EXPECT_EQ(canvas.text("b")->font.height, 8);
    EXPECT_EQ(canvas.text("c")->font.height, 12);
    EXPECT_EQ(canvas.text("d")->font.height, 8);
}

TEST_F(RendererTest, BodyRuleGivesTheBaseFont) {
    render("x");
    const testing::DrawnText* x = canvas.text("x");
    EXPECT_EQ(x->font.height, 13);  // 10 pt at 96 pixels per inch
    EXPECT_EQ(x->font.family, "times new roman");
    EXPECT_EQ(x->colour, (Colour{0, 0, 0}));
}

// After "#" the red digits come first, but a number holds red in its lowest byte. So 255 is red,
// and 0xff0000 is blue although "#ff0000" is red. An unreadable colour leaves the current black.
TEST_F(RendererTest, ColoursOfFontTags) {
    render("<font color=#ff0000>a</font><font color=255>b</font><font color=0xff0000>c</font>"
           "<font color=nonsense>d</font>");
    EXPECT_EQ(canvas.text("a")->colour, (Colour{255, 0, 0}));
    EXPECT_EQ(canvas.text("b")->colour, (Colour{255, 0, 0}));
    EXPECT_EQ(canvas.text("c")->colour, (Colour{0, 0, 255}));
    EXPECT_EQ(canvas.text("d")->colour, (Colour{0, 0, 0}));
}

// The inner "transparent" must remove the yellow inherited from the span around it, not just add
// nothing. An absent background is an empty optional, which differs from a white one.
TEST_F(RendererTest, TransparentBackgroundDrawsNone) {
    renderer.SetStyleSheet(
        "body {font-size: 16px}\r\n.on {background-color: yellow}\r\n.off {background-color: transparent}");
    render("<span class=on>a<span class=off>b</span></span><font bkgnd=red>c</font>");
    EXPECT_EQ(canvas.text("a")->background, (Colour{255, 255, 0}));
    EXPECT_FALSE(canvas.text("b")->background);
    EXPECT_EQ(canvas.text("c")->background, (Colour{255, 0, 0}));
}

// A tab moves to the next stop beyond the current position: from 10 to 32. The sixteen letters end
// exactly on the stop at 32, so that tab goes on to 64. A count of 2 at the line's start takes two
// stops, 64.
TEST_F(RendererTest, TabsStopAtMultiplesOf32) {
    // Each character is 2 pixels wide: five make 10, sixteen make 32.
    render("aaaaa<t>x\n" + std::string(16, 'b') + "\ty\n<t=2>z");
    EXPECT_EQ(canvas.text("x")->at.x, 32);
    EXPECT_EQ(canvas.text("y")->at.x, 64);
    EXPECT_EQ(canvas.text("z")->at.x, 64);
}

// The break's count belongs to the line it ends: "a" is one entry in lines() that takes 3 × 10
// pixels, so "b" starts at 30. There are three entries, not five.
TEST_F(RendererTest, LinesStackAndNewLinesRepeat) {
    renderer.SetStyleSheet("body {font-size: 10px}");
    render("a<br=3>b<br>c");
    EXPECT_EQ(canvas.text("a")->at.y, 0);
    EXPECT_EQ(canvas.text("b")->at.y, 30);
    EXPECT_EQ(canvas.text("c")->at.y, 40);
    ASSERT_EQ(renderer.lines().size(), 3u);
    EXPECT_EQ(renderer.lines()[0].width, 2);
    // Three lines of 10 pixels, with one line of 10 repeated twice more: 50, plus 1 and 1.
    EXPECT_EQ(measured, wxSize(402, 52));
}

// Four characters are 8 pixels wide: (100 - 8) / 2 = 46. Two are 4 wide and end at the right edge:
// 100 - 4 = 96.
TEST_F(RendererTest, CentredAndRightAlignedRuns) {
    renderer.SetStyleSheet("body {font-size: 10px}");
    render("<center>abcd</center>\n<right>ab</right>", wxRect(0, 0, 100, 100));
    EXPECT_EQ(canvas.text("abcd")->at.x, 46);
    EXPECT_EQ(canvas.text("ab")->at.x, 96);
}

// Two words with their space need 9 × 2 = 18 pixels, more than the 16 available, so each word gets
// a line of its own and the third starts at 2 × 10 = 20.
TEST_F(RendererTest, LongRunsWrapAtSpaces) {
    renderer.SetStyleSheet("body {font-size: 10px}");
    render("aaaa bbbb cccc", wxRect(0, 0, 16, 100));
    ASSERT_EQ(canvas.texts.size(), 3u);
    EXPECT_EQ(canvas.texts[2].text, "cccc");
    EXPECT_EQ(canvas.texts[2].at.y, 20);
}

// Upper-casing must reach letters beyond ASCII, here a Cyrillic one. Capitalizing also lowers the
// rest of each word: "hELLO" becomes "Hello".
TEST_F(RendererTest, TextTransforms) {
    renderer.SetStyleSheet(".up {text-transform: uppercase}\r\n.cap {text-transform: capitalize}");
    render("<span class=up>ab ц</span>|<span class=cap>hELLO wORLD</span>");
    EXPECT_TRUE(canvas.text("AB Ц"));
    EXPECT_TRUE(canvas.text("Hello World"));
}

TEST_F(RendererTest, ColumnSpanSharesItsWidthWithTheOddPixelLast) {
    // A cell spanning two columns over two empty cells; characters are 2 pixels wide.
    struct Case {
        const char* table;
        const char* span_style;
        std::vector<int> widths;
    };
    const Case cases[] = {
        // 14 pixels of text over empty columns with no margins: 7 and 7.
        {"<table cellpadding=0>", "", {7, 7}},
        // One pixel more: the odd pixel goes to the second column.
        {"<table cellpadding=0>", " style=\"margin-left:1px\"", {7, 8}},
        // Default margins of 2: the empty cells need 4 each, the spanning one 14 + 4 = 18: 9 and 9.
        {"<table>", "", {9, 9}},
        // With cell spacing 1 on every side the empty cells need 6 each, the spanning one 20: 10 and 10.
        {"<table cellspacing=1>", "", {10, 10}},
    };
    for (const Case& c : cases) {
        render(std::string(c.table) + "<tr><td colspan=2" + c.span_style +
               ">abcdefg</td></tr><tr><td></td><td></td></tr></table>");
        // One entry after each round shows that the table list starts afresh with a new text
        // instead of growing.
        ASSERT_EQ(renderer.tables().size(), 1u);
        EXPECT_EQ(renderer.tables()[0].column_widths, c.widths) << c.table << c.span_style;
    }
}

// The three lines of 10 pixels in the spanning cell need 30, far more than the empty cells beside
// it, so the two rows share that height.
TEST_F(RendererTest, RowSpanRemainderGoesToTheFirstRow) {
    renderer.SetStyleSheet("body {font-size: 10px}");
    render("<table cellpadding=0><tr><td rowspan=2>a<br>b<br>c</td><td></td></tr><tr><td></td></tr></table>");
    EXPECT_EQ(renderer.tables()[0].row_heights, (std::vector<int>{15, 15}));
    render("<table cellpadding=0 border=1><tr><td rowspan=2>a<br>b<br>c</td><td></td></tr><tr><td></td></tr></table>");
    // 30 + 2 for the cell's border: 16 and 16; the table adds twice its border width.
    EXPECT_EQ(renderer.tables()[0].row_heights, (std::vector<int>{16, 16}));
    EXPECT_EQ(renderer.tables()[0].size.y, 34);
}

// Ten characters need 20 pixels plus two margins of 2, which is 24; one character needs 2 + 4 = 6.
// Layouts are listed in the order of the text, so a mix-up between the measuring and drawing
// passes would show in the widths.
TEST_F(RendererTest, TwoTablesKeepTheirOwnLayoutsInOrder) {
    render("<table><tr><td>aaaaaaaaaa</td></tr></table>middle<table><tr><td>a</td><td>b</td></tr></table>");
    ASSERT_EQ(renderer.tables().size(), 2u);
    EXPECT_EQ(renderer.tables()[0].column_widths, (std::vector<int>{24}));
    EXPECT_EQ(renderer.tables()[1].column_widths, (std::vector<int>{6, 6}));
    const testing::DrawnText* first = canvas.text("aaaaaaaaaa");
    const testing::DrawnText* middle = canvas.text("middle");
    const testing::DrawnText* b = canvas.text("b");
    ASSERT_TRUE(first && middle && b);
    EXPECT_LT(first->at.y, middle->at.y);
    EXPECT_LT(middle->at.y, b->at.y);
}

TEST_F(RendererTest, TableCellsShareTheWidthAndCentre) {
    render("<table width=50%><tr><td>a</td><td>b</td></tr></table>", wxRect(0, 0, 200, 100));
    // 100 pixels for two columns of 6: 44 more each; contents start at the margin of 2.
    EXPECT_EQ(canvas.text("a")->at.x, 2);
    // Each column is 6 + 44 = 50 wide, so the second cell's content starts at 50 + 2.
    EXPECT_EQ(canvas.text("b")->at.x, 52);
    render("<table width=50 align=center><tr><td align=left>a</td></tr></table>", wxRect(0, 0, 200, 100));
    // The table of 50 pixels is centred in 200, so it starts at 75, and the margin of 2 makes 77.
    EXPECT_EQ(canvas.text("a")->at.x, 77);
}

// The order of the two images matters: the picture drawn second covers the part of the shadow
// beneath it.
TEST_F(RendererTest, PictureWithShadowGrowsByTheOffset) {
    render("<bmp idres=7 style=s>x");
    // The shadow first at (4, 4), then the picture; the text after the picture's 10 + 4 pixels.
    ASSERT_EQ(canvas.images.size(), 2u);
    EXPECT_EQ(canvas.images[1].size, wxSize(10, 10));
    EXPECT_EQ(canvas.images[0].at - canvas.images[1].at, wxPoint(4, 4));
    EXPECT_EQ(canvas.text("x")->at.x, 14);
}

// The link is hot in the first rendering, where the hot style replaces the normal one. It has no
// shadow, so one image is drawn, at the place where the shadow would be. The second rendering
// gives the picture's normal place to compare with.
TEST_F(RendererTest, HotPictureWithoutShadowLetterMovesByTheOffset) {
    // Links are numbered from 0 in text order, and the hot one can be chosen before the text is
    // rendered; -1 means none.
    renderer.SetHotLink(0);
    render("<a href=x><bmp idres=7 style=s hotstyle=g></a>");
    ASSERT_EQ(canvas.images.size(), 1u);
    wxPoint hot = canvas.images[0].at;
    renderer.SetHotLink(-1);
    canvas.images.clear();
    render("<a href=x><bmp idres=7 style=s hotstyle=g></a>");
    ASSERT_EQ(canvas.images.size(), 2u);
    EXPECT_EQ(hot - canvas.images[1].at, wxPoint(4, 4));
}

// Only the last of the five pictures may be drawn. Its width of 50% is taken from the picture's
// own 10 pixels, which gives 5, and its height is stretched to 20.
TEST_F(RendererTest, PicturesFromLibrariesFilesOutsideOrZeroSizeAreSkipped) {
    render("<bmp srcdll=x.dll iddll=7><bmp file=../../etc/passwd><bmp idres=7 width=0><bmp idres=99>"
           "<bmp idres=7 width=50% height=20px>");
    ASSERT_EQ(canvas.images.size(), 1u);
    EXPECT_EQ(canvas.images[0].size, wxSize(5, 20));
}

// Picture files are read below the install folder only.
class FolderResources : public testing::Resources {
  public:
    explicit FolderResources(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // The folder that relative picture paths start from.
    std::filesystem::path install_folder() const override { return folder_; }

  private:
    std::filesystem::path folder_;
};

TEST(RendererFiles, PictureFilesOnlyFromInsideTheInstallFolder) {
    // wxImage keeps one list of handlers for the whole process and takes ownership of an added
    // one. Without a BMP handler neither saving nor loading would work; the check keeps a second
    // one from being added.
    if (wxImage::FindHandler(wxBITMAP_TYPE_BMP) == nullptr) wxImage::AddHandler(new wxBMPHandler);
    platform::testing::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "install/kernel/data");
    wxImage picture(6, 4);
    ASSERT_TRUE(picture.SaveFile((folder.path() / "install/kernel/data/pic.bmp").string(), wxBITMAP_TYPE_BMP));
    // This picture really exists and is readable, so when it is not drawn the reason is its place
    // and not a failed load.
    ASSERT_TRUE(picture.SaveFile((folder.path() / "outside.bmp").string(), wxBITMAP_TYPE_BMP));
    FolderResources resources(folder.path() / "install");
    CHtmlTextRenderer renderer(&resources, testing::grey_system_colour);
    // One path inside, with backslashes as separators, then two ways to the outside picture:
    // climbing with ".." and an absolute path.
    const std::string markups[] = {"<bmp file=kernel\\data\\pic.bmp>", "<bmp file=../outside.bmp>",
                                   "<bmp file=\"" + (folder.path() / "outside.bmp").string() + "\">"};
    for (const std::string& markup : markups) {
        FakeCanvas canvas;
        renderer.Measure(canvas, markup);
        renderer.Draw(canvas, markup, wxRect(0, 0, 400, 300));
        bool inside = markup.find("pic.bmp") != std::string::npos;
        EXPECT_EQ(canvas.images.size(), inside ? 1u : 0u) << markup;
    }
}

// A link with "href" is an address and one with "msg" a message named by its text. A link with
// neither is a message known by its number, here 2, its index in the list.
TEST_F(RendererTest, StringResourcesAndLinks) {
    render("<string idres=3> <a href=\"http://x\">go</a> <a msg=open>me</a> <a>plain</a>");
    EXPECT_TRUE(canvas.text("three"));
    ASSERT_EQ(renderer.links().size(), 3u);
    EXPECT_EQ(renderer.links()[0].kind, LinkKind::address);
    EXPECT_EQ(renderer.links()[0].target, "http://x");
    EXPECT_EQ(renderer.links()[1].kind, LinkKind::message);
    EXPECT_EQ(renderer.links()[1].target, "open");
    EXPECT_EQ(renderer.links()[2].kind, LinkKind::message);
    EXPECT_EQ(renderer.links()[2].number, 2);
    // The blue comes from the "a:link" rule of the default sheet.
    EXPECT_EQ(canvas.text("go")->colour, (Colour{0, 0, 255}));
    // The point is the text's top left corner, so a link's area must include its own first pixel.
    const LinkArea* hit = renderer.LinkAt(canvas.text("me")->at);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->target, "open");
    // Drawing again records the same links, not a second set.
    renderer.Draw(canvas, "<string idres=3> <a href=\"http://x\">go</a> <a msg=open>me</a> <a>plain</a>",
                  wxRect(0, 0, 400, 300));
    EXPECT_EQ(renderer.links().size(), 3u);
}

TEST_F(RendererTest, RulesTakeTheirThicknessPlusEight) {
    renderer.SetStyleSheet("body {font-size: 10px}");
    render("<hr size=4 width=50%>x", wxRect(0, 0, 200, 100));
    ASSERT_EQ(canvas.lines.size(), 1u);
    EXPECT_EQ(canvas.lines[0].width, 4);
    EXPECT_EQ(canvas.lines[0].to.x - canvas.lines[0].from.x, 100);
    EXPECT_EQ(canvas.lines[0].from.y, 6);
    EXPECT_EQ(renderer.lines()[0].height, 12);
    EXPECT_EQ(renderer.lines()[0].percent, 50);
    EXPECT_EQ(canvas.text("x")->at.x, 100);
}

}  // namespace
}  // namespace framework
