/*
 * Draws a caption as plain text, HTML or one elided line, with an optional skin below and a focus
 * ring above. Taps come from the mouse or the keyboard and end in the same two signals.
 * applyFormat() at the end also serves other widgets and puts a TextFormat into their font,
 * palette and alignment.
 */
#include "ui/label.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>

#include "ui/skin.h"
#include "ui/theme.h"

namespace ozlet::ui {

Label::Label(QWidget* parent) : QLabel(parent) {
    QLabel::setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAttribute(Qt::WA_TranslucentBackground);
    m_format.font = QStringLiteral("Arial");
    m_format.size = 16;
    applyFormat(this, m_format);
}

void Label::setText(const QString& text) {
    // Set before the text, since an earlier setHtml() may have left the label in rich text and the
    // new text would then be read as markup.
    QLabel::setTextFormat(Qt::PlainText);
    QLabel::setText(text);
}

void Label::setHtml(const QString& html) {
    QLabel::setTextFormat(Qt::RichText);
    QLabel::setText(html);
}

void Label::setFormat(const TextFormat& format) {
    m_format = format;
    applyFormat(this, format);
}

void Label::setTabStop(bool on) {
    setFocusPolicy(on ? Qt::TabFocus : Qt::NoFocus);
    update();
}

void Label::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool tap = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    // Enter on the numeric pad arrives with the keypad modifier, so that one is masked out; with
    // Ctrl, Alt or Shift the key is no tap.
    if (tap && focusPolicy() == Qt::TabFocus &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        Q_EMIT pressed();
        Q_EMIT released();
        return;
    }
    QLabel::keyPressEvent(event);
}

void Label::setElided(bool on) {
    m_elided = on;
    setWordWrap(!on);
    update();
}

void Label::setBackdrop(const QString& skin) {
    m_backdrop = skin;
    update();
}

void Label::paintEvent(QPaintEvent* event) {
    if (!m_backdrop.isEmpty()) {
        // This painter must end before QLabel::paintEvent() opens its own, as a widget takes only
        // one active painter at a time; hence the block of its own.
        QPainter p(this);
        drawSkin(p, QRectF(rect()), m_backdrop);
    }
    if (m_elided && !isHtml()) {
        QPainter p(this);
        p.setFont(font());
        // Drawing by hand bypasses QLabel, so the font, colour and alignment that applyFormat()
        // stored in the widget are read back here.
        p.setPen(palette().color(foregroundRole()));
        const QRect r = contentsRect();
        p.drawText(r, int(alignment()) | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
    } else {
        QLabel::paintEvent(event);
    }
    if (hasFocus()) {
        QPainter p(this);
        drawFocusRing(p, QRectF(rect()), 8);
    }
}

bool Label::tappable() const {
    return isSignalConnected(QMetaMethod::fromSignal(&Label::pressed)) ||
           isSignalConnected(QMetaMethod::fromSignal(&Label::released));
}

void Label::mousePressEvent(QMouseEvent* event) {
    // Only a view someone listens to takes the touch; others let it through.
    if (event->button() != Qt::LeftButton || !tappable())
        return QLabel::mousePressEvent(event);
    event->accept();
    Q_EMIT pressed();
}

void Label::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !tappable())
        return QLabel::mouseReleaseEvent(event);
    event->accept();
    Q_EMIT released();
}

void applyFormat(QWidget* widget, const TextFormat& format) {
    if (widget == nullptr)
        return;
    widget->setFont(format.qfont());
    if (format.hasColor) {
        // Different widgets take their text colour from different roles: labels from WindowText,
        // inputs from Text, buttons from ButtonText. A format without a colour leaves the palette
        // as it is, including a colour set by an earlier format.
        QPalette pal = widget->palette();
        pal.setColor(QPalette::WindowText, format.color);
        pal.setColor(QPalette::Text, format.color);
        pal.setColor(QPalette::ButtonText, format.color);
        widget->setPalette(pal);
    }
    Qt::Alignment align = format.align;
    // setAlignment() replaces both directions, so a format that says only AlignLeft would push the
    // text to the top; it becomes AlignLeft with AlignVCenter.
    if (!(align & Qt::AlignVertical_Mask))
        align |= Qt::AlignVCenter;
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setAlignment(align);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setAlignment(align);
}

} // namespace ozlet::ui
