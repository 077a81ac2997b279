// The font rasteriser's character lists and ranges, the fallback font, mapped codes, the missing
// glyph and page overflow, on the interface font.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

struct FntGlyph {
    int width = -1, height = -1, yoffset = 0, page = -1;
};

struct FntFile {
    std::map<int, FntGlyph> glyphs;
    std::vector<std::string> pageFiles;
};

int fntField(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + key.size() + 2));
}

FntFile readFnt(const std::filesystem::path& path) {
    FntFile out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("char id=", 0) == 0) {
            out.glyphs[std::stoi(line.substr(8))] = {fntField(line, "width"), fntField(line, "height"), fntField(line, "yoffset"),
                                                     fntField(line, "page")};
        } else if (line.rfind("page id=", 0) == 0) {
            const size_t q = line.find("file=\"");
            out.pageFiles.push_back(line.substr(q + 6, line.rfind('"') - q - 6));
        }
    }
    return out;
}

class DozfontTest : public testing::Test {
protected:
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("dozfont-test-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    int run(const std::string& arguments) {
        const std::string command = std::string(DOZFONT_PROGRAM) + " " + BRISORA_FONT_FILE + " " + arguments + " > " +
                                    (folder / "out.txt").string() + " 2>&1";
        return std::system(command.c_str());
    }
};

TEST_F(DozfontTest, TakesCharactersFromFilesWithEscapesAndMapsCodes) {
    // UTF-8 letters, a properties escape, and a character no font here has (U+10FFFD, private use).
    std::ofstream(folder / "chars.properties") << "key=\xC3\xB8\xD0\x96 \\u2022 \xF4\x8F\xBF\xBD\n";
    ASSERT_EQ(run("20 " + folder.string() + " f 65 65 --chars " + (folder / "chars.properties").string() +
                  " --map 149=8226 --missing-glyph"),
              0);
    const FntFile fnt = readFnt(folder / "f.fnt");
    for (int id : {0, 65, 0xF8, 0x416, 0x2022, 149, int('k'), int('=')}) EXPECT_EQ(fnt.glyphs.count(id), 1u) << id;
    EXPECT_EQ(fnt.glyphs.count(66), 0u);        // outside the range and the file
    EXPECT_EQ(fnt.glyphs.count(0x10FFFD), 0u);  // lacking: left out, and said
    EXPECT_EQ(fnt.glyphs.at(149).width, fnt.glyphs.at(0x2022).width);
    EXPECT_EQ(fnt.glyphs.at(149).height, fnt.glyphs.at(0x2022).height);
    std::stringstream said;
    said << std::ifstream(folder / "out.txt").rdbuf();
    EXPECT_NE(said.str().find("lacks U+10fffd"), std::string::npos) << said.str();
}

// A character the font lacks comes from the fallback with its capitals as tall and on the same
// baseline; one neither font has is counted and drawn as the replacement mark, not a box; and what
// the ranges add reaches no deeper than the other characters, so no line grows.
TEST_F(DozfontTest, TakesWhatTheFontLacksFromTheFallbackAndMarksTheRest) {
    std::ofstream(folder / "names.txt") << "# a turned E, an a with ogonek, a check mark\n018E\n0105\n2713  # check\nE000-E001\nFFFD\n";
    const std::string ranges = " f 72 103 --ranges " + (folder / "names.txt").string() + " --missing-glyph";
    // At 38 pixels the fallback's own capitals are 2 pixels shorter than the font's.
    ASSERT_EQ(run("38 " + folder.string() + ranges + " --fallback " BRISORA_FALLBACK_FONT_FILE), 0);
    FntFile fnt = readFnt(folder / "f.fnt");
    ASSERT_EQ(fnt.glyphs.count(0x18E), 1u);
    EXPECT_EQ(fnt.glyphs.count(0x2713), 1u);
    EXPECT_EQ(fnt.glyphs.count(0xE000), 0u);
    const FntGlyph capital = fnt.glyphs.at('H'), turned = fnt.glyphs.at(0x18E);
    EXPECT_EQ(turned.height, capital.height) << "the fallback's capitals as tall as the font's";
    EXPECT_EQ(turned.yoffset, capital.yoffset) << "on the font's baseline";
    const FntGlyph g = fnt.glyphs.at('g'), ogonek = fnt.glyphs.at(0x105);
    EXPECT_EQ(ogonek.yoffset + ogonek.height, g.yoffset + g.height) << "cut where the g ends";
    ASSERT_EQ(fnt.glyphs.count(0xFFFD), 1u);
    EXPECT_EQ(fnt.glyphs.at(0).width, fnt.glyphs.at(0xFFFD).width) << "the missing glyph is the replacement mark";
    EXPECT_EQ(fnt.glyphs.at(0).height, fnt.glyphs.at(0xFFFD).height);
    std::stringstream said;
    said << std::ifstream(folder / "out.txt").rdbuf();
    EXPECT_NE(said.str().find("2 characters of the ranges are in no font"), std::string::npos) << said.str();

    // The interface font alone has neither the check mark nor a replacement mark: a box stands in.
    ASSERT_EQ(run("38 " + folder.string() + ranges), 0);
    fnt = readFnt(folder / "f.fnt");
    EXPECT_EQ(fnt.glyphs.count(0x2713), 0u);
    ASSERT_EQ(fnt.glyphs.count(0), 1u);
    EXPECT_LT(fnt.glyphs.at(0).width, fnt.glyphs.at(0).height) << "the box, half an em wide";
}

TEST_F(DozfontTest, OverflowingGlyphsGoOnFurtherPages) {
    ASSERT_EQ(run("40 " + folder.string() + " big 32 255 --max-page 128"), 0);
    const FntFile fnt = readFnt(folder / "big.fnt");
    ASSERT_GT(fnt.pageFiles.size(), 1u);
    EXPECT_EQ(fnt.pageFiles[0], "big.png");
    EXPECT_EQ(fnt.pageFiles[1], "big_2.png");
    for (const std::string& page : fnt.pageFiles) EXPECT_TRUE(std::filesystem::exists(folder / page)) << page;
    for (const auto& [id, glyph] : fnt.glyphs) {
        EXPECT_GE(glyph.page, 0) << id;
        EXPECT_LT(glyph.page, static_cast<int>(fnt.pageFiles.size())) << id;
    }
}

TEST_F(DozfontTest, RefusesBadArguments) {
    EXPECT_NE(run("20 " + folder.string() + " f --map 149"), 0);
    EXPECT_NE(run("20 " + folder.string() + " f --chars " + (folder / "absent.txt").string()), 0);
    EXPECT_NE(run("twenty " + folder.string() + " f"), 0);
    std::ofstream(folder / "bad.txt") << "0100-017F\n12G4\n";
    EXPECT_NE(run("20 " + folder.string() + " f --ranges " + (folder / "bad.txt").string()), 0);
    EXPECT_NE(run("20 " + folder.string() + " f --fallback " + (folder / "absent.ttf").string()), 0);
}

}  // namespace
