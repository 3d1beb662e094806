/*
 * Fills the app state's text formats and two button tints with constants, reading nothing back
 * from the state, so a repeated call gives the same result.
 */
#include "shell/text_styles.h"

#include "shell/app_state.h"
#include "ui/theme.h"

namespace ozlet {

namespace {

// A default-constructed QColor is invalid in Qt, so leaving out the color passes on "none given"
// rather than black.
ui::TextFormat style(int size, bool bold, const QColor& color = QColor(),
                     Qt::Alignment align = Qt::AlignLeft) {
    return ui::arialFormat(size, bold, color, align);
}

} // namespace

void setupSecureFormats(AppState& s) {
    const QColor red(0xFF, 0x00, 0x00);
    const QColor green(0x66, 0x99, 0x33);
    s.sectR_fmt = style(20, true, red);
    s.sectR16_fmt = style(16, true, red);
    s.sectRL_fmt = style(30, true, red);
    s.sectG_fmt = style(20, true, green);
    s.sectG16_fmt = style(16, true, green);
    // Has its own darker shade: changing green reaches only sizes 20 and 16, while red serves all
    // three sizes.
    s.sectGL_fmt = style(30, true, QColor(0x03, 0x3C, 0x1C));
}

void setupTextFormats(AppState& s) {
    // Repeats the secure styles even if they were set before, so this call alone fills every
    // format here.
    setupSecureFormats(s);
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    const QColor grey(0x66, 0x66, 0x66);
    s.cb_fmt = style(36, true);
    s.dob_fmt = style(36, true, ui::TitleNavy);
    s.inp_fmt = style(30, true);
    s.inpW_fmt = style(30, true, white);
    s.inp_fmt24 = style(24, true);
    s.list_fmt = style(24, true);
    s.butW_fmt = style(20, true, white);
    s.butWhite_fmt = style(18, true, white);
    s.butA_fmt = style(18, true, black);
    s.int_fmt = style(20, true, black);
    // Must follow the assignment above, which replaces the whole format and would bring the
    // helper's font back.
    s.int_fmt.font = QString(); // names no font
    s.al_fmt = style(18, false);
    s.alh_fmt = style(18, true);
    s.menu_fmt = style(20, false, QColor(), Qt::AlignHCenter);
    s.pmenu_fmt = style(24, false, grey);
    s.nmenu_fmt = style(20, false, grey);
    s.imtf = style(24, false, white);
    s.imtfI = style(24, false, black);
    s.imtfO = style(24, false, white);
    s.tf = style(16, false);
    s.tfcl = style(14, false);
    s.ttclsub = style(10, false);
    s.ttaf = style(10, false);
    s.dgclisttf = style(36, true, black);
    s.loc_fmt = style(20, true, white);
}

void setupTints(AppState& s) {
    s.butcolor = ui::BrandBlueRgb;
    // Holds only red, green and blue; read as a QRgb, its alpha byte is 0.
    s.whitecolor = 0xFFFFFF;
}

} // namespace ozlet
