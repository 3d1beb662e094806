/*
 * Fills a panel with a single background picture.
 */
#pragma once

#include "ui/image_view.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The background, kept lowest in the window.
struct BackgroundPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit BackgroundPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("backgroundTab"), parent) {
        // The picture takes the size the base constructor gave the panel; nothing here resizes it
        // afterwards.
        auto* art = make<ui::ImageView>(QStringLiteral("backgroundArt"), 0, 0, width(), height());
        art->setSource(QStringLiteral(":/ozlet/background.svg"));
    }
};

} // namespace ozlet
