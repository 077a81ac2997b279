#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>

#include "brisora/ui/Utility.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "brisora/global/Zindo.h"

namespace brisora::ui::widgets::profile::instructionslayout {

// Small steps the instruction pages share.

/// Width w and its aspect height; position left to the caller.
inline void sizeByWidth(doz::scenes::scene2d::ui::Widget& element, float width) {
    element.setWidth(width);
    element.setHeight(Utility::scaledHeight(element, width));
}

/// Top at t.
inline void topAt(doz::scenes::scene2d::Actor& element, float top) { element.setY(top - element.getHeight()); }

/// Width w and the label's preferred height at that width.
inline void sizeLabel(doz::scenes::scene2d::ui::Label& label, float width) {
    label.setWidth(width);
    label.setHeight(label.getPrefHeight());
}

/// The three variant columns (0, 0.35W, 0.7W, each 0.3W): labels all as tall as the tallest,
/// their tops at `labelsTop`; pictures with aspect heights, bottoms level at the labels' y minus
/// the tallest picture. The pictures' y.
inline float layoutVariantColumns(float w, float labelsTop, std::initializer_list<doz::scenes::scene2d::ui::Label*> labels,
                                  std::initializer_list<doz::scenes::scene2d::ui::Image*> images) {
    const float xs[] = {0, 0.35f * w, 0.7f * w};
    float tallest = 0;
    int i = 0;
    for (auto* label : labels) {
        label->setWidth(0.3f * w);
        tallest = std::max(tallest, label->getPrefHeight());
        label->setX(xs[i++]);
    }
    for (auto* label : labels) {
        label->setHeight(tallest);
        label->setY(labelsTop - tallest);
    }
    const float labelsY = labelsTop - tallest;
    float tallestImage = 0;
    i = 0;
    for (auto* image : images) {
        sizeByWidth(*image, 0.3f * w);
        image->setX(xs[i++]);
        tallestImage = std::max(tallestImage, image->getHeight());
    }
    for (auto* image : images) image->setY(labelsY - tallestImage);
    return labelsY - tallestImage;
}

/// The texts of the keys joined by single blanks.
inline void setKeyText(doz::scenes::scene2d::ui::Label& label, std::initializer_list<const char*> keys) {
    std::string text;
    for (const char* key : keys) {
        if (!text.empty()) text += " ";
        text += global::Zindo::getText(key);
    }
    label.setText(std::string_view(text));
}

}  // namespace brisora::ui::widgets::profile::instructionslayout
