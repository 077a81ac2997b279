#include "brisora/packaged/support/TextFitCheck.h"

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <typeinfo>

#include "doz/graphics/Pixmap.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontCache.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/Sprite.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/graphics/glutils/FileTextureData.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/Table.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/SpriteDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/SnapshotArray.h"
#include "doz/utils/StringBuilder.h"

namespace brisora::testsupport {

namespace {

using doz::scenes::scene2d::Actor;
using doz::scenes::scene2d::Group;
using doz::scenes::scene2d::ui::Label;

/// Slack for rounding in layouts and font scales, in stage units.
constexpr float textFitSlack = 2.0f;
/// A picture at least this opaque under a sample hides what lies below it, or over a text hides it.
constexpr float opaqueAlpha = 0.5f;
/// A picture this transparent under a sample is not there.
constexpr float clearAlpha = 0.1f;
/// The share of a glyph's samples a picture must cover to hide it.
constexpr float coveredShare = 0.25f;
/// The largest change of colour (0 to 1 per channel) along a row under a glyph that still reads
/// as a plain ground: gradients and faint textures stay below, icons, letters and edges do not.
constexpr float plainGroundGap = 0.3f;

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

bool isAncestor(const Actor& ancestor, const Actor& actor) {
    for (const Actor* at = actor.getParent(); at != nullptr; at = at->getParent()) {
        if (at == &ancestor) return true;
    }
    return false;
}

std::string utf8Of(std::u16string_view text) {
    doz::utils::StringBuilder builder;
    builder.append(text);
    return builder.toString();
}

using Box = StageBox;

/// The stage bounds of a rectangle in the actor's own coordinates (its corners through every
/// parent's transform).
Box stageBox(const Actor& actor, float x, float y, float width, float height) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& [cx, cy] : {std::pair{x, y}, std::pair{x + width, y}, std::pair{x, y + height}, std::pair{x + width, y + height}}) {
        doz::math::Vector2 point(cx, cy);
        actor.localToStageCoordinates(point);
        box.left = std::min(box.left, point.x);
        box.right = std::max(box.right, point.x);
        box.bottom = std::min(box.bottom, point.y);
        box.top = std::max(box.top, point.y);
    }
    return box;
}

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

/// The pixels of the pictures' files, read once for the program: what the check samples under
/// and over the texts. A texture that does not come from a file has none.
const doz::graphics::Pixmap* pixelsOf(const doz::graphics::Texture* texture) {
    static std::map<std::string, std::unique_ptr<doz::graphics::Pixmap>> files;
    if (texture == nullptr) return nullptr;
    const auto* data = dynamic_cast<const doz::graphics::glutils::FileTextureData*>(texture->getTextureData().get());
    if (data == nullptr) return nullptr;
    const std::string path = data->getFileHandle().path();
    auto found = files.find(path);
    if (found == files.end()) {
        std::unique_ptr<doz::graphics::Pixmap> pixels;
        try {
            pixels = std::make_unique<doz::graphics::Pixmap>(data->getFileHandle());
        } catch (const std::exception&) {
            pixels = nullptr;
        }
        found = files.emplace(path, std::move(pixels)).first;
    }
    return found->second.get();
}

/// One picture as drawn: an image's drawable or a table's (a button's) background, with how a
/// stage point maps to a pixel of its texture.
struct Paint {
    int32_t order = 0;
    const Actor* actor = nullptr;
    Box bounds;              // on the stage
    Box clip;                // the scroll panes' visible area around it
    float x = 0, y = 0, width = 0, height = 0;  // the drawn rectangle in the actor's coordinates
    Rgba tint;               // actor colours and the drawable's tint, alpha through every parent
    const doz::graphics::g2d::TextureRegion* region = nullptr;
    const doz::graphics::g2d::NinePatch* patch = nullptr;
    const doz::graphics::Texture* texture = nullptr;

    /// The picture's colour at a stage point, tinted; nothing outside it.
    std::optional<Rgba> at(float stageX, float stageY) const {
        if (!bounds.contains(stageX, stageY) || !clip.contains(stageX, stageY)) return std::nullopt;
        doz::math::Vector2 point(stageX, stageY);
        actor->stageToLocalCoordinates(point);
        const float lx = point.x - x, ly = point.y - y;
        if (lx < 0 || ly < 0 || lx > width || ly > height || width <= 0 || height <= 0) return std::nullopt;
        float u = 0, v = 0;
        if (region != nullptr) {
            u = region->getU() + lx / width * (region->getU2() - region->getU());
            v = region->getV2() + ly / height * (region->getV() - region->getV2());
        } else if (patch != nullptr) {
            const auto along = [](float at, float size, float low, float high, int32_t& cell) {
                if (at < low) {
                    cell = 0;
                    return low > 0 ? at / low : 0.0f;
                }
                if (at > size - high) {
                    cell = 2;
                    return high > 0 ? (at - (size - high)) / high : 1.0f;
                }
                cell = 1;
                const float middle = size - low - high;
                return middle > 0 ? (at - low) / middle : 0.5f;
            };
            int32_t column = 0, row = 0;
            const float fx = along(lx, width, patch->getLeftWidth(), patch->getRightWidth(), column);
            const float fy = along(ly, height, patch->getBottomHeight(), patch->getTopHeight(), row);
            // Patches are numbered from the top row; `row` counts from the bottom.
            const int32_t offset = patch->patchOffset((2 - row) * 3 + column);
            if (offset < 0) return Rgba{};
            const auto& vertices = patch->getVertices();
            const float u1 = vertices[static_cast<size_t>(offset) + 3], vBottom = vertices[static_cast<size_t>(offset) + 4];
            const float u2 = vertices[static_cast<size_t>(offset) + 13], vTop = vertices[static_cast<size_t>(offset) + 14];
            u = u1 + fx * (u2 - u1);
            v = vBottom + fy * (vTop - vBottom);
        } else {
            return tint;
        }
        const auto* pixels = pixelsOf(texture);
        if (pixels == nullptr) return tint;
        const int32_t px = std::clamp(static_cast<int32_t>(u * static_cast<float>(pixels->getWidth())), 0, pixels->getWidth() - 1);
        const int32_t py = std::clamp(static_cast<int32_t>(v * static_cast<float>(pixels->getHeight())), 0, pixels->getHeight() - 1);
        const auto rgba = static_cast<uint32_t>(pixels->getPixel(px, py));
        const auto channel = [&](int32_t shift) { return static_cast<float>((rgba >> shift) & 0xffu) / 255.0f; };
        return Rgba{channel(24) * tint.r, channel(16) * tint.g, channel(8) * tint.b, channel(0) * tint.a};
    }
};

/// A label's drawn glyphs on the stage, and its lines (the glyphs' bounds line by line).
struct Ink {
    int32_t order = 0;
    Label* label = nullptr;
    Box clip;
    std::vector<Box> glyphs;
    std::vector<Box> lines;
    Box bounds;
};

/// Where a stage rectangle's samples lie: a grid of points about 3 units apart inside it, at most
/// 96 across and 8 high.
std::vector<std::pair<float, float>> samplesOf(const Box& box, int32_t& columns) {
    columns = std::clamp(static_cast<int32_t>(std::ceil((box.right - box.left) / 3)), 2, 96);
    const int32_t rows = std::clamp(static_cast<int32_t>(std::ceil((box.top - box.bottom) / 3)), 2, 8);
    std::vector<std::pair<float, float>> samples;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            samples.emplace_back(box.left + (box.right - box.left) * (static_cast<float>(column) + 0.5f) / static_cast<float>(columns),
                                 box.bottom + (box.top - box.bottom) * (static_cast<float>(row) + 0.5f) / static_cast<float>(rows));
        }
    }
    return samples;
}

class TextFitWalk {
public:
    explicit TextFitWalk(doz::scenes::scene2d::Stage& stage)
        : screen{0, 0, stage.getWidth(), stage.getHeight()}, stageWidth(stage.getWidth()), stageHeight(stage.getHeight()) {}

    void visit(Actor& actor, float parentAlpha, const Box& clip) {
        if (!actor.isVisible() || actor.getColor().a <= 0.0f) return;
        const float alpha = parentAlpha * actor.getColor().a;
        if (auto* table = dynamic_cast<doz::scenes::scene2d::ui::Table*>(&actor)) {
            addPaint(actor, table->getBackground().get(), 0, 0, actor.getWidth(), actor.getHeight(), alpha, clip);
        }
        if (auto* image = dynamic_cast<doz::scenes::scene2d::ui::Image*>(&actor)) {
            addPaint(actor, image->getDrawable().get(), image->getImageX(), image->getImageY(), image->getImageWidth(),
                     image->getImageHeight(), alpha, clip);
        }
        if (auto* label = dynamic_cast<Label*>(&actor)) check(*label, clip);
        if (auto* group = dynamic_cast<Group*>(&actor)) {
            Box inner = clip;
            if (dynamic_cast<doz::scenes::scene2d::ui::ScrollPane*>(&actor) != nullptr) {
                inner = clip.intersection(stageBox(actor, 0, 0, actor.getWidth(), actor.getHeight()));
            }
            auto& children = group->getChildren();
            const std::shared_ptr<Actor>* walked = children.begin();
            for (int32_t i = 0, n = children.size; i < n; ++i) visit(*walked[i], alpha, inner);
            children.end();
        }
    }

    /// The checks between what was drawn: texts hidden, texts over pictures, texts over texts.
    void checkOverlaps() {
        for (auto& ink : inks) {
            if (hiddenUnderALayer(ink)) {
                ink.glyphs.clear();  // behind a popup's dim layer, say: not what the person reads
                continue;
            }
            if (!checkCovered(ink)) checkGround(ink);
        }
        for (size_t i = 0; i < inks.size(); ++i) {
            for (size_t j = i + 1; j < inks.size(); ++j) checkTextOverText(inks[i], inks[j]);
        }
    }

    Box screen;
    std::vector<TextProblem> problems;
    /// The pictures visited, in drawing order.
    const std::vector<Paint>& visitedPaints() const { return paints; }

private:
    void addPaint(const Actor& actor, doz::scenes::scene2d::utils::Drawable* drawable, float x, float y, float width,
                  float height, float alpha, const Box& clip) {
        if (drawable == nullptr || width <= 0 || height <= 0) return;
        Paint paint;
        paint.actor = &actor;
        paint.x = x;
        paint.y = y;
        paint.width = width;
        paint.height = height;
        paint.clip = clip;
        const auto& colour = actor.getColor();
        paint.tint = {colour.r, colour.g, colour.b, alpha};
        const auto multiply = [&](const doz::graphics::Color& by) {
            paint.tint.r *= by.r;
            paint.tint.g *= by.g;
            paint.tint.b *= by.b;
            paint.tint.a *= by.a;
        };
        if (auto* sprite = dynamic_cast<doz::scenes::scene2d::utils::SpriteDrawable*>(drawable)) {
            if (sprite->getSprite() == nullptr) return;
            paint.region = sprite->getSprite().get();
            paint.texture = paint.region->getTexture();
            multiply(sprite->getSprite()->getColor());
        } else if (auto* regionDrawable = dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable*>(drawable)) {
            if (regionDrawable->getRegion() == nullptr) return;
            paint.region = regionDrawable->getRegion().get();
            paint.texture = paint.region->getTexture();
        } else if (auto* patchDrawable = dynamic_cast<doz::scenes::scene2d::utils::NinePatchDrawable*>(drawable)) {
            if (patchDrawable->getPatch() == nullptr) return;
            paint.patch = patchDrawable->getPatch().get();
            paint.texture = paint.patch->getTexture();
            multiply(patchDrawable->getPatch()->getColor());
        } else {
            return;  // tiled and other drawables: plain enough for this check
        }
        if (paint.tint.a <= 0) return;
        paint.bounds = stageBox(actor, x, y, width, height).intersection(clip);
        if (paint.bounds.empty()) return;
        paint.order = nextOrder++;
        paints.push_back(paint);
    }

    void check(Label& label, const Box& clip) {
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
            problems.push_back({"off screen", text, where, {}});
        }
        const auto& font = label.getStyle()->font->getData();
        if (label.getWrap() && !label.hasEllipsis()) {
            // Labels do not clip: wrapped lines a little lower than the box still read well; half a
            // line more than it holds runs into what lies below.
            const float halfLine = font.lineHeight * label.getFontScaleY() / 2;
            if (label.getPrefHeight() > label.getHeight() + halfLine) problems.push_back({"cut", text, where, {}});
            checkWords(label, text, where);
        } else if (label.getPrefWidth() > label.getWidth() + textFitSlack) {
            problems.push_back({label.hasEllipsis() ? "shortened" : "overflows", text, where, {}});
        }
        std::u16string missing;
        for (const char16_t ch : label.getText().toU16String()) {
            if (ch < 0x20 || ch == u' ' || ch == 0x00a0 || font.getGlyph(ch) != nullptr) continue;  // the font's stand-in box is no glyph
            if (missing.find(ch) == std::u16string::npos) missing.push_back(ch);
        }
        if (!missing.empty()) problems.push_back({"missing glyphs", utf8Of(missing), where, {}});
        addInk(label, clip);
    }

    /// A word wider than a wrapping label is broken in the middle.
    void checkWords(Label& label, const std::string& text, const std::string& where) {
        float room = label.getWidth();
        if (const auto& background = label.getStyle()->background) room -= background->getLeftWidth() + background->getRightWidth();
        std::istringstream words(text);
        std::string word;
        while (words >> word) {
            doz::graphics::g2d::GlyphLayout measured(*label.getStyle()->font, std::string_view(word));
            if (measured.width * label.getFontScaleX() > room + textFitSlack) {
                problems.push_back({"word broken", word, where, {}});
                return;
            }
        }
    }

    /// The label's glyph quads as last drawn, on the stage.
    void addInk(Label& label, const Box& clip) {
        Ink ink;
        ink.order = nextOrder++;
        ink.label = &label;
        ink.clip = clip;
        for (const Box& drawn : drawnGlyphs(label)) {
            const Box glyph = drawn.intersection(clip);
            if (glyph.empty()) continue;
            ink.glyphs.push_back(glyph);
            ink.bounds = ink.bounds.unite(glyph);
        }
        for (const auto& glyph : ink.glyphs) {
            const float middle = (glyph.bottom + glyph.top) / 2;
            if (!ink.lines.empty() && middle >= ink.lines.back().bottom && middle <= ink.lines.back().top) {
                ink.lines.back() = ink.lines.back().unite(glyph);
            } else {
                ink.lines.push_back(glyph);
            }
        }
        if (!ink.glyphs.empty()) inks.push_back(std::move(ink));
    }

    /// A picture covering the whole screen drawn after the text: the text is behind a layer (a
    /// popup's dim layer) and not what the person reads now.
    bool hiddenUnderALayer(const Ink& ink) const {
        return std::any_of(paints.begin(), paints.end(), [&](const Paint& paint) {
            if (paint.order < ink.order || !paint.bounds.containsBox(screen, textFitSlack)) return false;
            int32_t columns = 0;
            float alpha = 0;
            const auto samples = samplesOf(screen, columns);
            for (const auto& [x, y] : samples) {
                if (const auto colour = paint.at(x, y)) alpha += colour->a;
            }
            return alpha >= 0.2f * static_cast<float>(samples.size());
        });
    }

    /// A picture drawn over the text hides a good part of a glyph.
    bool checkCovered(const Ink& ink) {
        for (const auto& paint : paints) {
            if (paint.order < ink.order || paint.bounds.intersection(ink.bounds).empty()) continue;
            if (isAncestor(*paint.actor, *ink.label)) continue;
            for (const auto& glyph : ink.glyphs) {
                if (paint.bounds.intersection(glyph).empty()) continue;
                int32_t columns = 0;
                const auto samples = samplesOf(glyph, columns);
                const auto hidden = std::count_if(samples.begin(), samples.end(), [&](const auto& sample) {
                    const auto colour = paint.at(sample.first, sample.second);
                    return colour && colour->a >= opaqueAlpha;
                });
                if (static_cast<float>(hidden) >= coveredShare * static_cast<float>(samples.size())) {
                    problems.push_back({"covered", ink.label->getTextUtf8(), actorPath(*ink.label), actorPath(*paint.actor)});
                    return true;
                }
            }
        }
        return false;
    }

    /// What is drawn under the text must be a plain ground: no motif of a picture under a glyph,
    /// and no glyph across the edge of an opaque picture that shows there.
    void checkGround(const Ink& ink) {
        std::vector<const Paint*> below;
        for (const auto& paint : paints) {
            if (paint.order < ink.order && !paint.bounds.intersection(ink.bounds).empty()) below.push_back(&paint);
        }
        for (const auto& glyph : ink.lines) {
            int32_t columns = 0;
            const auto samples = samplesOf(glyph, columns);
            // Each picture's alpha at each sample, in drawing order.
            std::vector<std::vector<float>> alphas(below.size(), std::vector<float>(samples.size(), 0.0f));
            std::vector<Rgba> ground(samples.size(), Rgba{0, 0, 0, 1});
            for (size_t p = 0; p < below.size(); ++p) {
                if (below[p]->bounds.intersection(glyph).empty()) continue;
                for (size_t s = 0; s < samples.size(); ++s) {
                    const auto colour = below[p]->at(samples[s].first, samples[s].second);
                    if (!colour) continue;
                    const float a = colour->a;
                    alphas[p][s] = a;
                    auto& under = ground[s];
                    under = {colour->r * a + under.r * (1 - a), colour->g * a + under.g * (1 - a), colour->b * a + under.b * (1 - a), 1};
                }
            }
            for (size_t p = 0; p < below.size(); ++p) {
                if (isAncestor(*below[p]->actor, *ink.label)) continue;
                int32_t inside = 0, outside = 0;
                for (size_t s = 0; s < samples.size(); ++s) {
                    bool hidden = false;  // a later opaque picture hides this one's edge here
                    for (size_t q = p + 1; q < below.size() && !hidden; ++q) hidden = alphas[q][s] >= opaqueAlpha;
                    if (hidden) continue;
                    if (alphas[p][s] >= opaqueAlpha) ++inside;
                    if (alphas[p][s] <= clearAlpha && below[p]->clip.contains(samples[s].first, samples[s].second)) ++outside;
                }
                const auto least = static_cast<int32_t>(samples.size() * 3 / 20);
                if (inside > least && outside > least) {
                    problems.push_back({"over picture", ink.label->getTextUtf8(), actorPath(*ink.label), actorPath(*below[p]->actor) + " (its edge)"});
                    return;
                }
            }
            for (size_t row = 0; row * static_cast<size_t>(columns) < samples.size(); ++row) {
                const Rgba& first = ground[row * static_cast<size_t>(columns)];
                for (int32_t column = 1; column < columns; ++column) {
                    const Rgba& next = ground[row * static_cast<size_t>(columns) + static_cast<size_t>(column)];
                    const float gap = std::max({std::fabs(next.r - first.r), std::fabs(next.g - first.g), std::fabs(next.b - first.b)});
                    if (gap > plainGroundGap) {
                        problems.push_back({"over picture", ink.label->getTextUtf8(), actorPath(*ink.label), motifOwner(below, glyph)});
                        return;
                    }
                }
            }
        }
    }

    /// The topmost picture under the glyph, for the message.
    static std::string motifOwner(const std::vector<const Paint*>& below, const Box& glyph) {
        for (auto it = below.rbegin(); it != below.rend(); ++it) {
            if (!(*it)->bounds.intersection(glyph).empty()) return actorPath(*(*it)->actor);
        }
        return {};
    }

    /// Two texts whose glyphs run into each other; a shadow (the same text a unit or two off) is
    /// part of its text.
    void checkTextOverText(const Ink& first, const Ink& second) {
        if (first.glyphs.empty() || second.glyphs.empty() || first.bounds.intersection(second.bounds).empty()) return;
        const std::string firstText = first.label->getTextUtf8(), secondText = second.label->getTextUtf8();
        if (firstText == secondText && std::fabs(first.bounds.left - second.bounds.left) <= 3 &&
            std::fabs(first.bounds.bottom - second.bounds.bottom) <= 3) {
            return;
        }
        for (const auto& a : first.glyphs) {
            for (const auto& b : second.glyphs) {
                const Box both = a.intersection(b);
                if (both.right - both.left > textFitSlack && both.top - both.bottom > textFitSlack) {
                    problems.push_back({"overlaps", firstText, actorPath(*first.label), "\"" + secondText + "\" in " + actorPath(*second.label)});
                    return;
                }
            }
        }
    }

    float stageWidth;
    float stageHeight;
    int32_t nextOrder = 0;
    std::vector<Paint> paints;
    std::vector<Ink> inks;
};

}  // namespace

StageBox StageBox::intersection(const StageBox& other) const {
    return {std::max(left, other.left), std::max(bottom, other.bottom), std::min(right, other.right), std::min(top, other.top)};
}

StageBox StageBox::unite(const StageBox& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right), std::max(top, other.top)};
}

StageBox stageBoxOf(const Actor& actor) { return stageBox(actor, 0, 0, actor.getWidth(), actor.getHeight()); }

std::vector<StageBox> drawnGlyphs(Label& label) {
    std::vector<StageBox> glyphs;
    auto& cache = label.getBitmapFontCache();
    for (int32_t page = 0; page < cache.getPageCount(); ++page) {
        const auto& vertices = cache.getVertices(page);
        for (int32_t i = 0; i + 20 <= cache.getVertexCount(page); i += 20) {
            const auto at = [&](int32_t index) { return vertices[static_cast<size_t>(i + index)]; };
            const float x = std::min(at(0), at(10)) - cache.getX(), y = std::min(at(1), at(11)) - cache.getY();
            const float width = std::fabs(at(10) - at(0)), height = std::fabs(at(11) - at(1));
            // The quads carry a pixel of padding round each glyph.
            const StageBox glyph = stageBox(label, x, y, width, height).inset(1);
            if (!glyph.empty()) glyphs.push_back(glyph);
        }
    }
    return glyphs;
}

StageBox drawnTextBox(Label& label) {
    StageBox box;
    for (const auto& glyph : drawnGlyphs(label)) box = box.unite(glyph);
    return box;
}

std::u16string drawnCharacters(Label& label) {
    std::u16string characters;
    const auto& runs = label.getGlyphLayout().runs;
    for (int32_t r = 0; r < runs.size; r++) {
        const auto& glyphs = runs.get(r)->glyphs;
        for (int32_t g = 0; g < glyphs.size; g++) {
            const int32_t id = glyphs.get(g)->id;
            characters.push_back(id > 0 ? static_cast<char16_t>(id) : u'\0');
        }
    }
    return characters;
}

StageBox drawnPictureBox(doz::scenes::scene2d::ui::Image& image, float minAlpha) {
    if (image.getStage() == nullptr) return {};
    float alpha = 1;
    for (const Actor* at = image.getParent(); at != nullptr; at = at->getParent()) alpha *= at->getColor().a;
    TextFitWalk walk(*image.getStage());
    walk.visit(image, alpha, walk.screen);
    StageBox drawn;
    for (const Paint& paint : walk.visitedPaints()) {
        // Half a unit apart: finer than a pixel of the screens the tests draw.
        for (float y = paint.bounds.bottom + 0.25f; y < paint.bounds.top; y += 0.5f) {
            for (float x = paint.bounds.left + 0.25f; x < paint.bounds.right; x += 0.5f) {
                const auto colour = paint.at(x, y);
                if (colour && colour->a >= minAlpha) drawn = drawn.unite({x - 0.25f, y - 0.25f, x + 0.25f, y + 0.25f});
            }
        }
    }
    return drawn;
}

std::vector<TextProblem> findTextProblems(doz::scenes::scene2d::Stage& stage) {
    TextFitWalk walk(stage);
    walk.visit(*stage.getRoot(), 1.0f, walk.screen);
    walk.checkOverlaps();
    return walk.problems;
}

std::string describe(const std::vector<TextProblem>& problems) {
    std::string out;
    for (const auto& problem : problems) {
        out += problem.kind + ": \"" + problem.text + "\" in " + problem.where;
        if (!problem.other.empty()) out += ", with " + problem.other;
        out += "\n";
    }
    return out;
}

}  // namespace brisora::testsupport
