#include "brisora/packaged/support/TextFitCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/utils/SnapshotArray.h"
#include "doz/utils/StringBuilder.h"

namespace brisora::testsupport {

namespace {

using doz::scenes::scene2d::Actor;
using doz::scenes::scene2d::Group;

/// Slack for rounding in layouts and font scales, in stage units.
constexpr float textFitSlack = 2.0f;

/// The actor's name, or its class without namespaces.
std::string actorName(const Actor& actor) {
    if (actor.getName()) return *actor.getName();
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(typeid(actor).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && readable ? readable.get() : typeid(actor).name();
    const size_t last = name.rfind("::");
    return last == std::string::npos ? name : name.substr(last + 2);
}

std::string actorPath(const Actor& actor) {
    std::string path;
    for (const Actor* at = &actor; at != nullptr; at = at->getParent()) {
        const std::string name = actorName(*at);
        path = path.empty() ? name : name + " > " + path;
    }
    return path;
}

bool insideScrollPane(const Actor& actor) {
    for (const Actor* at = actor.getParent(); at != nullptr; at = at->getParent()) {
        if (dynamic_cast<const doz::scenes::scene2d::ui::ScrollPane*>(at) != nullptr) return true;
    }
    return false;
}

std::string utf8Of(std::u16string_view text) {
    doz::utils::StringBuilder builder;
    builder.append(text);
    return builder.toString();
}

class TextFitWalk {
public:
    explicit TextFitWalk(doz::scenes::scene2d::Stage& stage) : stageWidth(stage.getWidth()), stageHeight(stage.getHeight()) {}

    void visit(Actor& actor) {
        if (!actor.isVisible() || actor.getColor().a <= 0.0f) return;
        if (auto* label = dynamic_cast<doz::scenes::scene2d::ui::Label*>(&actor)) check(*label);
        if (auto* group = dynamic_cast<Group*>(&actor)) {
            auto& children = group->getChildren();
            const std::shared_ptr<Actor>* walked = children.begin();
            for (int32_t i = 0, n = children.size; i < n; ++i) visit(*walked[i]);
            children.end();
        }
    }

    std::vector<TextProblem> problems;

private:
    void check(doz::scenes::scene2d::ui::Label& label) {
        const std::string text = label.getTextUtf8();
        if (text.find_first_not_of(" \t\n") == std::string::npos || label.getWidth() <= 0 || label.getHeight() <= 0) return;
        doz::math::Vector2 low(0, 0), high(label.getWidth(), label.getHeight());
        label.localToStageCoordinates(low);
        label.localToStageCoordinates(high);
        const float left = std::min(low.x, high.x), right = std::max(low.x, high.x);
        const float bottom = std::min(low.y, high.y), top = std::max(low.y, high.y);
        if (right <= 0 || left >= stageWidth || top <= 0 || bottom >= stageHeight) return;  // not on the screen
        const std::string where = actorPath(label);
        if (!insideScrollPane(label) &&
            (left < -textFitSlack || bottom < -textFitSlack || right > stageWidth + textFitSlack || top > stageHeight + textFitSlack)) {
            problems.push_back({"off screen", text, where});
        }
        if (label.getWrap() && !label.hasEllipsis()) {
            // Labels do not clip: wrapped lines a little lower than the box still read well; half a
            // line more than it holds runs into what lies below.
            const float halfLine = label.getStyle()->font->getData().lineHeight * label.getFontScaleY() / 2;
            if (label.getPrefHeight() > label.getHeight() + halfLine) problems.push_back({"cut", text, where});
        } else if (label.getPrefWidth() > label.getWidth() + textFitSlack) {
            problems.push_back({label.hasEllipsis() ? "shortened" : "overflows", text, where});
        }
        const auto& font = label.getStyle()->font->getData();
        std::u16string missing;
        for (const char16_t ch : label.getText().toU16String()) {
            if (ch < 0x20 || ch == u' ' || ch == 0x00a0 || font.getGlyph(ch) != nullptr) continue;  // the font's stand-in box is no glyph
            if (missing.find(ch) == std::u16string::npos) missing.push_back(ch);
        }
        if (!missing.empty()) problems.push_back({"missing glyphs", utf8Of(missing), where});
    }

    float stageWidth;
    float stageHeight;
};

}  // namespace

std::vector<TextProblem> findTextProblems(doz::scenes::scene2d::Stage& stage) {
    TextFitWalk walk(stage);
    walk.visit(*stage.getRoot());
    return walk.problems;
}

std::string describe(const std::vector<TextProblem>& problems) {
    std::string out;
    for (const auto& problem : problems) out += problem.kind + ": \"" + problem.text + "\" in " + problem.where + "\n";
    return out;
}

}  // namespace brisora::testsupport
