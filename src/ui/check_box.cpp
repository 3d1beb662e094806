/*
 * Fits a Qt check box with a TextFormat through applyFormat, which colours the caption only when
 * the format carries a colour of its own.
 */
#include "ui/check_box.h"

#include "ui/label.h"

namespace ozlet::ui {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
    setFocusPolicy(Qt::NoFocus);
    m_format.font = QStringLiteral("Arial");
    m_format.size = 20;
    applyFormat(this, m_format);
    setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 32px; height: 32px; }"));
}

void CheckBox::setFormat(const TextFormat& format) {
    m_format = format;
    applyFormat(this, format);
}

} // namespace ozlet::ui
