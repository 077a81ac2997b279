/*
 * Filters GL state changes through cached copies of the last values sent. begin() forces GL and
 * the cache into one known state, the setters then compare against the cache and send differences,
 * and end() undoes what is still switched on. The setters rely on begin() having run, since before
 * it the cache says nothing certain about GL.
 */
#include "doz/graphics/d3i/utils/RenderContext.h"

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/d3i/utils/TextureBinder.h"

namespace doz::graphics::d3i::utils {

namespace {
constexpr int32_t contextDepthTest = 2929;
constexpr int32_t contextBlend = 3042;
constexpr int32_t contextCullFace = 2884;
}  // namespace

void RenderContext::begin() {
    GL20& gl = *Doz::gl;
    // Sent without consulting the cache, because code outside the pass may have changed these
    // states.
    gl.glDisable(contextDepthTest);
    depthFunc = 0;
    gl.glDepthMask(true);
    depthMask = true;
    gl.glDisable(contextBlend);
    blending = false;
    gl.glDisable(contextCullFace);
    cullFace = 0;
    // Zeroed factors differ from a usual pair such as 770 and 771, so the first blend enabled with
    // such a pair sends glBlendFunc again.
    blendSFactor = 0;
    blendDFactor = 0;
    textureBinder.begin();
}

void RenderContext::end() {
    GL20& gl = *Doz::gl;
    if (depthFunc != 0) gl.glDisable(contextDepthTest);
    if (!depthMask) gl.glDepthMask(true);
    if (blending) gl.glDisable(contextBlend);
    if (cullFace > 0) gl.glDisable(contextCullFace);
    // The cache follows GL, so a setter between end() and the next begin() is not skipped.
    depthFunc = 0;
    depthMask = true;
    blending = false;
    cullFace = 0;
    textureBinder.end();
}

void RenderContext::setDepthMask(bool value) {
    if (depthMask == value) return;
    depthMask = value;
    Doz::gl->glDepthMask(value);
}

void RenderContext::setDepthTest(int32_t depthFunction, float near, float far) {
    // Must be read before depthFunc is overwritten below, as the depth range check still needs the
    // old state.
    const bool wasEnabled = depthFunc != 0;
    const bool enabled = depthFunction != 0;
    if (depthFunc != depthFunction) {
        depthFunc = depthFunction;
        if (enabled) {
            Doz::gl->glEnable(contextDepthTest);
            Doz::gl->glDepthFunc(depthFunction);
        } else {
            Doz::gl->glDisable(contextDepthTest);
        }
    }
    if (enabled) {
        // begin() does not reset the cached range, so a matching range proves nothing when the
        // test was off. The first enabling call of a pass therefore sends the range, and an
        // identical second call sends nothing.
        if (!wasEnabled || depthRangeNear != near || depthRangeFar != far) {
            depthRangeNear = near;
            depthRangeFar = far;
            Doz::gl->glDepthRangef(near, far);
        }
    }
}

void RenderContext::setBlending(bool enabled, int32_t sFactor, int32_t dFactor) {
    if (enabled != blending) {
        blending = enabled;
        if (enabled) {
            Doz::gl->glEnable(contextBlend);
        } else {
            Doz::gl->glDisable(contextBlend);
        }
    }
    // Factors matter only while blending is on. A disabling call ignores its factors and keeps the
    // cached pair, which still matches GL when blending returns.
    if (enabled && (blendSFactor != sFactor || blendDFactor != dFactor)) {
        Doz::gl->glBlendFunc(sFactor, dFactor);
        blendSFactor = sFactor;
        blendDFactor = dFactor;
    }
}

void RenderContext::setCullFace(int32_t face) {
    if (face == cullFace) return;
    cullFace = face;
    // Any other value, 0 and -1 included, turns culling off but is cached all the same, so
    // repeating it costs no GL call.
    if (face == 1028 || face == 1029 || face == 1032) {
        Doz::gl->glEnable(contextCullFace);
        Doz::gl->glCullFace(face);
    } else {
        Doz::gl->glDisable(contextCullFace);
    }
}

}  // namespace doz::graphics::d3i::utils
