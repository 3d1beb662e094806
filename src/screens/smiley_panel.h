/*
 * Fills the emoticon panel with two button grids in its constructor: two rows of six, then two
 * rows of five below them.
 */
#pragma once

#include <array>

#include "ui/button.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The emoticon panel: twelve smileys over ten animations.
struct SmileyPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    static constexpr int Cell = 52;

    explicit SmileyPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("smileyTab"), 6 * Cell + 16, 4 * Cell + 24, parent) {
        setBackground(QColor(0xF4, 0xF7, 0xFA));
        // Six to a row: i = 7 gives column 1, row 1, so sm8 stands at 60, 60.
        for (int i = 0; i < 12; ++i)
            sm[i] = make<ui::Button>(QStringLiteral("sm%1").arg(i + 1), 8 + (i % 6) * Cell,
                                     8 + (i / 6) * Cell, Cell, Cell);
        // Five to a row, spread 6/5 of a cell apart. Multiplying before dividing keeps the
        // fraction until last: column 4 gives 1248 / 5 = 249, so x is 257.
        for (int i = 0; i < 10; ++i)
            ani[i] = make<ui::Button>(QStringLiteral("ani%1").arg(i), 8 + (i % 5) * Cell * 6 / 5,
                                      16 + (2 + i / 5) * Cell, Cell, Cell);
    }

    std::array<ui::Button*, 12> sm{};  // sm1 to sm12
    std::array<ui::Button*, 10> ani{}; // ani0 to ani9
};

} // namespace ozlet
