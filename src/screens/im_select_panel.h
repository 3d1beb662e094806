/*
 * Builds the menu for a long-pressed bubble as three rows, each a narrow label at the left and a
 * wide one beside it. A hidden label keeps the index of the bubble the menu was opened for, so the
 * choice can be tied to it.
 */
#pragma once

#include "ui/label.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The message menu of a long-pressed bubble: Search, Delete, Delete all.
struct ImSelectPanel : ui::ScreenPanel {
    Q_OBJECT
public:
    explicit ImSelectPanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("imSelectTab"), 220, 196, parent) {
        setBackground(QColor(0x2B, 0x3A, 0x4A));
        // Rows start 60 apart, at y 12, 72 and 132, and both labels of a row share its y and
        // height.
        isearch = make<ui::Label>(QStringLiteral("isearch"), 12, 12, 40, 40);
        searchTxt = make<ui::Label>(QStringLiteral("searchTxt"), 60, 12, 150, 40);
        idelete = make<ui::Label>(QStringLiteral("idelete"), 12, 72, 40, 40);
        deleteTxt = make<ui::Label>(QStringLiteral("deleteTxt"), 60, 72, 150, 40);
        ideleteAll = make<ui::Label>(QStringLiteral("ideleteAll"), 12, 132, 40, 40);
        deleteAllTxt = make<ui::Label>(QStringLiteral("deleteAllTxt"), 60, 132, 150, 40);
        // Overlaps the "Delete all" row, which runs to y 172, so showing it would need a new
        // place.
        closeTxt = make<ui::Label>(QStringLiteral("closeTxt"), 60, 160, 150, 30);
        closeTxt->hide();
        messageid = make<ui::Label>(QStringLiteral("messageid"), 0, 0, 1, 1);
        messageid->hide();
    }

    ui::Label* isearch = nullptr;
    ui::Label* searchTxt = nullptr;
    ui::Label* idelete = nullptr;
    ui::Label* deleteTxt = nullptr;
    ui::Label* ideleteAll = nullptr;
    ui::Label* deleteAllTxt = nullptr;
    ui::Label* closeTxt = nullptr;  // never shown
    ui::Label* messageid = nullptr; // the bubble's index
};

} // namespace ozlet
