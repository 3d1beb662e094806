/*
 * Builds a dark pop-up of five equal rows from a small table, so that position and size are worked
 * out in one loop. The table holds the addresses of the panel's own pointers, and the loop fills
 * them through it.
 */
#pragma once

#include "ui/button.h"
#include "ui/label.h"
#include "ui/screen_panel.h"

namespace ozlet {

// The live group chat's media and smiley choices: an icon and a caption per item, both of
// which choose it.
struct GroupMorePanel : ui::ScreenPanel {
    Q_OBJECT
public:
    static constexpr int Width = 300;
    static constexpr int Row = 70;

    // The height is five rows plus a margin of 10 above and below: 5 * 70 + 20 = 370.
    explicit GroupMorePanel(QWidget* parent = nullptr)
        : ui::ScreenPanel(QStringLiteral("groupMoreTab"), Width, 5 * Row + 20, parent) {
        setBackground(QColor(0x24, 0x33, 0x42));
        const struct {
            ui::Button** icon;
            ui::Label** caption;
            const char* iconName;
            const char* captionName;
        } rows[] = {{&sPic, &picTxt, "sPic", "picTxt"},
                    {&sCam, &camTxt, "sCam", "camTxt"},
                    {&sVid, &vidTxt, "sVid", "vidTxt"},
                    {&sDraw, &drawTxt, "sDraw", "drawTxt"},
                    {&ssmiley, &smileyTxt, "ssmiley", "smileyTxt"}};
        int y = 10;
        // The icon's offset of 7 centres its 56 in the 70 row. The third row has y = 150, so its
        // icon is at 157 and its caption fills 150 to 220.
        for (const auto& r : rows) {
            *r.icon = make<ui::Button>(QString::fromLatin1(r.iconName), 16, y + 7, 56, 56);
            *r.caption =
                make<ui::Label>(QString::fromLatin1(r.captionName), 84, y, Width - 100, Row);
            y += Row;
        }
    }

    ui::Button* sPic = nullptr;
    ui::Label* picTxt = nullptr;
    ui::Button* sCam = nullptr;
    ui::Label* camTxt = nullptr;
    ui::Button* sVid = nullptr;
    ui::Label* vidTxt = nullptr;
    ui::Button* sDraw = nullptr;
    ui::Label* drawTxt = nullptr;
    ui::Button* ssmiley = nullptr;
    ui::Label* smileyTxt = nullptr;
};

} // namespace ozlet
