/*
 * Checks how a GL version string becomes a type, three numbers and a debug text, and how versions
 * compare. The application type decides which words are looked for in the string, so the tests
 * pass it along with the text. Strings that cannot be read fall back to 2.0.0 and are logged,
 * which the tests follow through the logger of the fixture's application. The last test repeats
 * the parsing on the strings of the running GL context.
 */
#include "doz/graphics/GLVersion.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "support/gl/HeadlessGL.h"

namespace doz::graphics {
namespace {

using AppType = Application::ApplicationType;
using Numbers = std::array<int32_t, 3>;

// Gathers the three numbers so that one comparison covers them and a failure shows them together.
Numbers numbers(const GLVersion& version) {
    return {version.getMajorVersion(), version.getMinorVersion(), version.getReleaseVersion()};
}

class GLVersionTest : public support::HeadlessGLTest {};

TEST_F(GLVersionTest, ReadsTheVersionAfterTheWordsOfTheType) {
    struct Case {
        AppType app;
        const char* text;
        GLVersion::Type type;
        Numbers version;
    };
    // The type decides where reading starts: the WebGL row also contains "OpenGL ES 2.0", yet
    // gives 1.0.0. Missing parts read as 0, so "OpenGL ES 3" is 3.0.0. In "OpenGL ES 10.2" the 1
    // is followed by no dot, so the minor number is not read and the result is 1.0.0.
    const Case cases[] = {
        {AppType::iOS, "OpenGL ES 3.0 Apple A11 GPU - 130.1", GLVersion::Type::GLES, {3, 0, 0}},
        {AppType::iOS, "OpenGL ES 2.0 Apple A7 GPU - 77.2", GLVersion::Type::GLES, {2, 0, 0}},
        {AppType::Android, "OpenGL ES 3.2.1", GLVersion::Type::GLES, {3, 2, 1}},
        {AppType::iOS, "OpenGL ES 3", GLVersion::Type::GLES, {3, 0, 0}},
        // Single digits only.
        {AppType::iOS, "OpenGL ES 10.2", GLVersion::Type::GLES, {1, 0, 0}},
        // The first place the words are followed by a digit.
        {AppType::iOS, "OpenGL ES x, OpenGL ES 3.1.4.1", GLVersion::Type::GLES, {3, 1, 4}},
        {AppType::iOS, "prefix OpenGL ES 2.", GLVersion::Type::GLES, {2, 0, 0}},
        {AppType::Desktop, "4.6.0 NVIDIA 535.54", GLVersion::Type::OpenGL, {4, 6, 0}},
        {AppType::Applet, "Version 2.1 Mesa", GLVersion::Type::OpenGL, {2, 1, 0}},
        {AppType::WebGL, "WebGL 1.0 (OpenGL ES 2.0 Chromium)", GLVersion::Type::WebGL, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const GLVersion version(c.app, c.text, "vendor", "renderer");
        EXPECT_EQ(version.getType(), c.type) << c.text;
        EXPECT_EQ(numbers(version), c.version) << c.text;
        EXPECT_EQ(version.getVersionString(), c.text);
        EXPECT_EQ(version.getVendorString(), "vendor");
        EXPECT_EQ(version.getRendererString(), "renderer");
    }
    // None of the strings above may log, not even those with missing parts.
    EXPECT_TRUE(application().logger().lines().empty());
}

TEST_F(GLVersionTest, UnrecognisedStringsLogAndReadAsTwoZeroZero) {
    // The first string has digits, but "-CM" stands where the space should follow "ES". The others
    // have no digit to read at all.
    const char* texts[] = {"OpenGL ES-CM 1.1", "", "OpenGL ES ", "WebGL", "no digits at all"};
    std::vector<std::string> expected;
    for (const char* text : texts) {
        // The start of each text selects the type that would look for it; the empty one counts as
        // iOS.
        const AppType app = std::string(text).starts_with("WebGL") ? AppType::WebGL
                            : std::string(text).starts_with("no")  ? AppType::Desktop
                                                                   : AppType::iOS;
        const GLVersion version(app, text, "v", "r");
        EXPECT_EQ(numbers(version), (Numbers{2, 0, 0})) << text;
        expected.push_back(std::string("[info] GLVersion: Invalid version string: ") + text);
    }
    // Comparing the whole log shows one line for each string, in order, including the empty one.
    EXPECT_EQ(application().logger().lines(), expected);
}

TEST_F(GLVersionTest, UnrecognisedStringsDoNotNeedAnApplication) {
    // Without an application there is no logger to write to, but the fallback numbers must still
    // come out.
    Doz::app = nullptr;
    EXPECT_EQ(numbers(GLVersion(AppType::iOS, "garbage", "", "")), (Numbers{2, 0, 0}));
}

TEST_F(GLVersionTest, HeadlessHostsHaveNoVersion) {
    // The string would parse as 3.0, but this host type skips parsing. The numbers are -1, which
    // keeps them apart from the 2.0.0 fallback, and vendor and renderer are emptied while the
    // version string is kept.
    const GLVersion version(AppType::HeadlessDesktop, "OpenGL ES 3.0", "vendor", "renderer");
    EXPECT_EQ(version.getType(), GLVersion::Type::NONE);
    EXPECT_EQ(numbers(version), (Numbers{-1, -1, -1}));
    EXPECT_EQ(version.getVersionString(), "OpenGL ES 3.0");
    EXPECT_EQ(version.getVendorString(), "");
    EXPECT_EQ(version.getRendererString(), "");
    EXPECT_EQ(version.getDebugVersionString(), "Type: NONE\nVersion: -1:-1:-1\nVendor: \nRenderer: ");
}

TEST_F(GLVersionTest, ComparesMajorThenMinorOnly) {
    const GLVersion v30(AppType::iOS, "OpenGL ES 3.0", "", "");
    const GLVersion v20(AppType::iOS, "OpenGL ES 2.0", "", "");
    const GLVersion v219(AppType::iOS, "OpenGL ES 2.1.9", "", "");
    // A higher major number is enough, even though the minor number 0 is below 1.
    EXPECT_TRUE(v30.isVersionEqualToOrHigher(2, 1));
    EXPECT_FALSE(v20.isVersionEqualToOrHigher(2, 1));
    EXPECT_TRUE(v30.isVersionEqualToOrHigher(3, 0));
    EXPECT_FALSE(v30.isVersionEqualToOrHigher(3, 1));
    EXPECT_TRUE(v219.isVersionEqualToOrHigher(2, 1));
    // The release number 9 does not lift 2.1 to 2.2.
    EXPECT_FALSE(v219.isVersionEqualToOrHigher(2, 2));
}

TEST_F(GLVersionTest, ParsesTheStringsOfTheRunningContext) {
    const std::string text = Doz::gl->glGetString(GL20::GL_VERSION);
    const GLVersion version(AppType::iOS, text, Doz::gl->glGetString(GL20::GL_VENDOR),
                            Doz::gl->glGetString(GL20::GL_RENDERER));
    EXPECT_EQ(version.getType(), GLVersion::Type::GLES);
    EXPECT_TRUE(version.isVersionEqualToOrHigher(2, 0)) << text;
    // "OpenGL ES " is ten characters long, so the character at index 10 is the major digit when
    // the string starts with those words.
    EXPECT_EQ(version.getMajorVersion(), text[10] - '0') << text;
    EXPECT_FALSE(version.getRendererString().empty());
    EXPECT_EQ(version.getDebugVersionString(),
              "Type: GLES\nVersion: " + std::to_string(version.getMajorVersion()) + ":" +
                  std::to_string(version.getMinorVersion()) + ":" + std::to_string(version.getReleaseVersion()) +
                  "\nVendor: " + version.getVendorString() + "\nRenderer: " + version.getRendererString());
    EXPECT_TRUE(application().logger().lines().empty());
}

}  // namespace
}  // namespace doz::graphics
