#include "ui/button.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "ui/skin.h"
#include "ui/theme.h"

namespace ozlet::ui {

Button::Button(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    // Placed on the stage on its own it is a window of its own: nothing but its skin, plate and
    // icon may cover what lies below.
    setAttribute(Qt::WA_TranslucentBackground);
    m_format.font = QStringLiteral("Arial");
    m_format.size = 20;
    m_format.bold = true;
    setFont(m_format.qfont());
}

void Button::setSkins(const QString& up, const QString& over, const QString& down) {
    m_up = up;
    m_over = over;
    m_down = down;
    update();
}

void Button::setIconPath(const QString& path) {
    m_icon = path;
    update();
}

void Button::setIconRect(const QRect& rect) {
    m_iconRect = rect;
    update();
}

void Button::setTint(const QColor& tint) {
    m_tint = tint;
    update();
}

void Button::setTintCaption(bool on) {
    m_tintCaption = on;
    update();
}

void Button::setFormat(const TextFormat& format) {
    m_format = format;
    setFont(format.qfont());
    update();
}

QSize Button::sizeHint() const {
    return {120, 60};
}

void Button::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void Button::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void Button::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        if (isEnabled())
            click();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // The arrows are for whoever holds the button (a dialog walks its rows with them).
        event->ignore();
        return;
    default:
        break;
    }
    // Space presses on the key going down and clicks on its release, as for any button.
    QAbstractButton::keyPressEvent(event);
}

void Button::setPaintRotation(double degrees) {
    m_rotation = degrees;
    update();
}

void Button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_rotation != 0) {
        p.translate(width() / 2.0, height() / 2.0);
        p.rotate(m_rotation);
        p.translate(-width() / 2.0, -height() / 2.0);
    }
    const bool down = isDown();

    QString skin = m_up;
    if (down && !m_down.isEmpty())
        skin = m_down;
    else if (m_hover && !m_over.isEmpty())
        skin = m_over;

    if (!skin.isEmpty()) {
        drawSkin(p, QRectF(rect()), skin, m_tint);
    } else if (m_icon.isEmpty() && !text().isEmpty()) {
        QColor plate = m_tint.isValid() ? m_tint : PlateGrey;
        if (down)
            plate = plate.darker(130);
        else if (m_hover)
            plate = plate.lighter(115);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 10, 10);
        p.fillPath(path, plate);
    }

    if (!m_icon.isEmpty()) {
        QRect r = m_iconRect;
        if (r.isEmpty()) {
            const int side = qMax(1, int(qMin(width(), height()) * 0.6));
            r = QRect((width() - side) / 2, (height() - side) / 2, side, side);
        }
        if (down && skin == m_up)
            p.setOpacity(0.6); // no down skin: show the press on the icon
        drawSkin(p, QRectF(r), m_icon, m_tint);
        p.setOpacity(1);
    }

    if (!text().isEmpty()) {
        QColor color = m_format.hasColor ? m_format.color : QColor(Qt::white);
        if (m_tintCaption && m_tint.isValid())
            color = m_tint;
        if (!isEnabled())
            color.setAlphaF(0.5);
        p.setPen(color);
        p.setFont(m_format.qfont());
        // Captions sit centred whatever the style's alignment.
        p.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextWordWrap, text());
    }

    if (hasFocus())
        drawFocusRing(p, QRectF(rect()));
}

} // namespace ozlet::ui
