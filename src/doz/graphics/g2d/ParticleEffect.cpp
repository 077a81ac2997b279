/*
 * Runs a list of emitters as one effect by passing calls on to each of them in list order, and
 * keeps what concerns them together: the loaded textures, the total scaling and one bounding box.
 * Loading takes two steps: loadEmitters parses the text blocks and swaps the new list in, then
 * loadEmitterImages gives sprites to the emitters present at that moment, so the order matters.
 * Folder and atlas images both go through setEmitterSprites and differ just in the function that
 * turns a file name into a sprite.
 */
#include "doz/graphics/g2d/ParticleEffect.h"

#include <unordered_map>

#include "doz/files/FileHandle.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/ParticleEmitter.h"
#include "doz/graphics/g2d/Sprite.h"
#include "doz/graphics/g2d/TextureAtlas.h"
#include "doz/graphics/g2d/detail/ParticleEffectFile.h"
#include "doz/graphics/g2d/detail/TextFiles.h"
#include "doz/io/BufferedReader.h"
#include "doz/io/IOException.h"
#include "doz/io/Writer.h"
#include "doz/utils/StreamUtils.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g2d {

namespace {

/// The last component of a path written with either separator.
std::string fileNameOf(const std::string& path) {
    // Backslashes become slashes first, so one search serves both: "images\fire\a.png" gives
    // "a.png", while "images/fire/" loses its last slash and gives "fire".
    std::string name = path;
    std::replace(name.begin(), name.end(), '\\', '/');
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    const size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

ParticleEffect::ParticleEffect() = default;

// Each emitter is copied into a new object, so the copy runs on its own. The virtual newEmitter is
// not used, because a constructor cannot reach a subclass's override. ownsTexture starts as false,
// which makes dispose() do nothing on a fresh copy.
ParticleEffect::ParticleEffect(const ParticleEffect& effect) : emitters(effect.emitters.size), textures(effect.textures) {
    for (int32_t i = 0; i < effect.emitters.size; i++) {
        emitters.add(std::make_unique<ParticleEmitter>(*effect.emitters.get(i)));
    }
}

ParticleEffect::~ParticleEffect() = default;

void ParticleEffect::start() {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->start();
}

void ParticleEffect::reset() { reset(true, true); }

void ParticleEffect::reset(bool resetScaling) { reset(resetScaling, true); }

void ParticleEffect::reset(bool resetScaling, bool start) {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->reset(start);
    // The scale members hold the product of the factors applied so far, so the reciprocal undoes
    // them in one call: scaling by 2 and then by 1.5 leaves 3, and 1 / 3 is applied here.
    if (resetScaling && (xSizeScale != 1 || ySizeScale != 1 || motionScale != 1)) {
        scaleEffect(1 / xSizeScale, 1 / ySizeScale, 1 / motionScale);
        // Set outright, because a float times its rounded reciprocal need not be exactly 1, and a
        // tiny remainder would pass the test above at the next reset.
        xSizeScale = 1;
        ySizeScale = 1;
        motionScale = 1;
    }
}

void ParticleEffect::update(float delta) {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->update(delta);
}

void ParticleEffect::draw(Batch& batch) {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->draw(batch);
}

void ParticleEffect::draw(Batch& batch, float delta) {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->draw(batch, delta);
}

void ParticleEffect::allowCompletion() {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->allowCompletion();
}

// An effect without emitters counts as complete.
bool ParticleEffect::isComplete() const {
    for (int32_t i = 0; i < emitters.size; i++) {
        if (!emitters.get(i)->isComplete()) return false;
    }
    return true;
}

void ParticleEffect::setDuration(int32_t duration) {
    for (int32_t i = 0; i < emitters.size; i++) {
        ParticleEmitter& emitter = *emitters.get(i);
        // Clearing continuous keeps the emitter from starting another cycle when the time is up.
        // The duration set below holds for the current cycle; the emitter's next restart() draws a
        // new one from its durationValue.
        emitter.setContinuous(false);
        emitter.duration = static_cast<float>(duration);
        emitter.durationTimer = 0;
    }
}

void ParticleEffect::setPosition(float x, float y) {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->setPosition(x, y);
}

void ParticleEffect::setFlip(bool flipX, bool flipY) {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->setFlip(flipX, flipY);
}

void ParticleEffect::flipY() {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->flipY();
}

ParticleEmitter* ParticleEffect::findEmitter(const std::string& name) const {
    for (int32_t i = 0; i < emitters.size; i++) {
        if (emitters.get(i)->getName() == name) return emitters.get(i).get();
    }
    return nullptr;
}

void ParticleEffect::preAllocateParticles() {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->preAllocateParticles();
}

void ParticleEffect::save(io::Writer& writer) {
    for (int32_t i = 0; i < emitters.size; i++) {
        // An emitter's own block already ends with an empty line after its image paths, so this
        // adds a second one, which loading skips.
        if (i > 0) writer.write("\n");
        emitters.get(i)->save(writer);
    }
}

void ParticleEffect::load(const files::FileHandle& effectFile, const files::FileHandle& imagesDir) {
    loadEmitters(effectFile);
    loadEmitterImages(imagesDir);
}

void ParticleEffect::load(const files::FileHandle& effectFile, TextureAtlas& atlas) { load(effectFile, atlas, ""); }

void ParticleEffect::load(const files::FileHandle& effectFile, TextureAtlas& atlas, const std::string& prefix) {
    loadEmitters(effectFile);
    loadEmitterImages(atlas, prefix);
}

void ParticleEffect::loadEmitters(const files::FileHandle& effectFile) {
    io::BufferedReader reader(std::make_unique<io::InputStreamReader>(effectFile.read()), 512);
    // Blocks are collected here and moved into the member after the reader has closed, so an
    // exception on the way leaves the old emitters in use.
    Emitters loaded(8);
    try {
        // The lambda goes through the virtual newEmitter, so a subclass can build its own emitter
        // type from the block.
        detail::readEmitterBlocks(
            reader, [this](io::BufferedReader& blocks) { return newEmitter(blocks); }, loaded);
        reader.close();
    } catch (const io::IOException&) {
        utils::StreamUtils::closeQuietly(&reader);
        // A read failure does not say which file it belongs to, so the path is added and the cause
        // kept. Other exceptions pass unchanged through the handler below.
        utils::throwRarIvedeziZeredoruv("Error loading effect: " + effectFile.path(), std::current_exception());
    } catch (...) {
        utils::StreamUtils::closeQuietly(&reader);
        throw;
    }
    emitters = std::move(loaded);
}

void ParticleEffect::loadEmitterImages(TextureAtlas& atlas) { loadEmitterImages(atlas, ""); }

void ParticleEffect::loadEmitterImages(TextureAtlas& atlas, const std::string& prefix) {
    setEmitterSprites([&](std::string imageName) {
        const size_t dot = imageName.rfind('.');
        // Only the last extension is cut: "smoke.big.png" becomes "smoke.big", and with the prefix
        // "fx-" the region looked up is "fx-smoke.big".
        if (dot != std::string::npos) imageName.erase(dot);
        imageName = prefix + imageName;
        std::unique_ptr<Sprite> sprite = atlas.createSprite(imageName);
        if (!sprite) utils::throwIllegalArgumentException("Atlas is missing region: " + imageName);
        return std::shared_ptr<Sprite>(std::move(sprite));
    });
}

void ParticleEffect::loadEmitterImages(const files::FileHandle& imagesDir) {
    // Set before the first file is read: if a later image fails to load, dispose() still reaches
    // the textures already put in the list.
    ownsTexture = true;
    // The cache spans the emitters of this one call, so two that name the same image share a
    // sprite and a texture. The key is the bare file name: "a/fire.png" and "b/fire.png" are the
    // same image here.
    std::unordered_map<std::string, std::shared_ptr<Sprite>> loadedSprites;
    setEmitterSprites([&](const std::string& imageName) {
        std::shared_ptr<Sprite>& sprite = loadedSprites[imageName];
        if (!sprite) {
            std::shared_ptr<Texture> texture = loadTexture(imagesDir.child(detail::checkRelativeName(imageName)));
            textures.push_back(texture);
            sprite = std::make_shared<Sprite>(*texture);
        }
        return sprite;
    });
}

void ParticleEffect::setEmitterSprites(const std::function<std::shared_ptr<Sprite>(std::string fileName)>& spriteOf) {
    for (int32_t i = 0; i < emitters.size; i++) {
        ParticleEmitter& emitter = *emitters.get(i);
        const utils::Array<std::string>& paths = emitter.getImagePaths();
        // An emitter without image paths keeps the sprites it has.
        if (paths.size == 0) continue;
        // The list is completed before it is handed over. If one image fails, this emitter keeps
        // its old sprites, while emitters earlier in the list already have their new ones.
        ParticleEmitter::Sprites sprites;
        for (int32_t p = 0; p < paths.size; p++) sprites.add(spriteOf(fileNameOf(paths.get(p))));
        emitter.setSprites(std::move(sprites));
    }
}

std::unique_ptr<ParticleEmitter> ParticleEffect::newEmitter(io::BufferedReader& reader) {
    return std::make_unique<ParticleEmitter>(reader);
}

std::unique_ptr<ParticleEmitter> ParticleEffect::newEmitter(const ParticleEmitter& emitter) {
    return std::make_unique<ParticleEmitter>(emitter);
}

std::unique_ptr<Texture> ParticleEffect::loadTexture(const files::FileHandle& file) {
    return std::make_unique<Texture>(file, false);
}

void ParticleEffect::dispose() {
    if (!ownsTexture) return;
    for (const std::shared_ptr<Texture>& texture : textures) texture->dispose();
}

const math::collision::BoundingBox& ParticleEffect::getBoundingBox() {
    // The box is a member that is emptied and grown again, so a caller that needs the values
    // beyond the next call must copy them.
    bounds.inf();
    for (int32_t i = 0; i < emitters.size; i++) bounds.ext(emitters.get(i)->getBoundingBox());
    return bounds;
}

void ParticleEffect::scaleEffect(float scaleFactor) { scaleEffect(scaleFactor, scaleFactor, scaleFactor); }

void ParticleEffect::scaleEffect(float scaleFactor, float motionScaleFactor) {
    scaleEffect(scaleFactor, scaleFactor, motionScaleFactor);
}

void ParticleEffect::scaleEffect(float xSizeScaleFactor, float ySizeScaleFactor, float motionScaleFactor) {
    // The totals are kept so that reset can undo the scaling, so calling scaleSize or scaleMotion
    // directly on an emitter bypasses that record.
    xSizeScale *= xSizeScaleFactor;
    ySizeScale *= ySizeScaleFactor;
    motionScale *= motionScaleFactor;
    for (int32_t i = 0; i < emitters.size; i++) {
        emitters.get(i)->scaleSize(xSizeScaleFactor, ySizeScaleFactor);
        emitters.get(i)->scaleMotion(motionScaleFactor);
    }
}

void ParticleEffect::setEmittersCleanUpBlendFunction(bool cleanUpBlendFunction) {
    for (int32_t i = 0; i < emitters.size; i++) emitters.get(i)->setCleansUpBlendFunction(cleanUpBlendFunction);
}

}  // namespace doz::graphics::g2d
