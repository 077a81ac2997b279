/*
 * Gives the engine's asset classes the names from which `assetType<T>()` builds its token, one
 * `AssetTypeName` specialisation per class. The primary template is declared but has no body, so
 * asking for the token of a class without a specialisation fails to compile.
 */
#pragma once

// The asset types the default loaders make, with their names.

#include <string_view>

#include "doz/assets/AssetType.h"

namespace doz::audio {
// Forward declarations are enough to name a token. Wrapping a `shared_ptr` to one of these classes
// in an `Asset` needs the class's own header, because the base-class test there requires a
// complete type.
class Sound;
class Music;
}  // namespace doz::audio
namespace doz::utils {
class I18NBundle;
}
namespace doz::graphics {
class Texture;
class Pixmap;
class Cubemap;
}  // namespace doz::graphics
namespace doz::graphics::glutils {
class ShaderProgram;
}
namespace doz::graphics::g2d {
class TextureAtlas;
class BitmapFont;
class ParticleEffect;
class PolygonRegion;
}  // namespace doz::graphics::g2d
namespace doz::scenes::scene2d::ui {
class Skin;
}
namespace doz::graphics::d3i {
class Model;
}

// Use it at global scope: a specialisation with a qualified name must stand in a namespace
// enclosing `doz::assets`. The views point at string literals, so the tokens built from them never
// dangle.
#define DOZ_ASSET_TYPE_NAME(Type, simple, full)                  \
    template <>                                                  \
    struct doz::assets::AssetTypeName<Type> {                    \
        static constexpr std::string_view simpleName = simple;   \
        static constexpr std::string_view fullName = full;       \
    };

// `assetType<Texture>()` thus carries "Texture" and "doz.graphics.Texture".
DOZ_ASSET_TYPE_NAME(doz::graphics::Texture, "Texture", "doz.graphics.Texture")
DOZ_ASSET_TYPE_NAME(doz::graphics::Pixmap, "Pixmap", "doz.graphics.Pixmap")
DOZ_ASSET_TYPE_NAME(doz::graphics::Cubemap, "Cubemap", "doz.graphics.Cubemap")
DOZ_ASSET_TYPE_NAME(doz::graphics::glutils::ShaderProgram, "ShaderProgram", "doz.graphics.glutils.ShaderProgram")
DOZ_ASSET_TYPE_NAME(doz::graphics::g2d::TextureAtlas, "TextureAtlas", "doz.graphics.g2d.TextureAtlas")
DOZ_ASSET_TYPE_NAME(doz::graphics::g2d::BitmapFont, "BitmapFont", "doz.graphics.g2d.BitmapFont")
DOZ_ASSET_TYPE_NAME(doz::graphics::g2d::ParticleEffect, "ParticleEffect", "doz.graphics.g2d.ParticleEffect")
DOZ_ASSET_TYPE_NAME(doz::graphics::g2d::PolygonRegion, "PolygonRegion", "doz.graphics.g2d.PolygonRegion")
DOZ_ASSET_TYPE_NAME(doz::scenes::scene2d::ui::Skin, "Skin", "doz.scenes.scene2d.ui.Skin")
DOZ_ASSET_TYPE_NAME(doz::utils::I18NBundle, "I18NBundle", "doz.utils.I18NBundle")
DOZ_ASSET_TYPE_NAME(doz::audio::Sound, "Sound", "doz.audio.Sound")
DOZ_ASSET_TYPE_NAME(doz::audio::Music, "Music", "doz.audio.Music")
DOZ_ASSET_TYPE_NAME(doz::graphics::d3i::Model, "Model", "doz.graphics.d3i.Model")

#undef DOZ_ASSET_TYPE_NAME
