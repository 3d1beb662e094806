/*
 * Builds the keys of an on-screen keyboard and paints them. KeyFactory::getKey chooses between a
 * dark and a light key, which differ in colours, label size and vibration but share KeyFace. The
 * KeyFace constructor works out the face, icon and label geometry once, and paint then just draws
 * it, so a key of another size or text has to be built anew.
 */
#include "widgets/keyboard_keys.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

#include "platform/device_layer.h"

namespace ozlet {

namespace {

const QString kSpace = QStringLiteral("{space}");
constexpr qreal kCorner = 2.5; // a 5 by 5 corner ellipse
const QColor kPressedTop(0xCC, 0xCC, 0xCC);
const QColor kPressedBottom(0x66, 0x66, 0x66);

void paintFace(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, kCorner, kCorner);
}

// Smaller labels for the keys whose text is a word.
int darkLabelSize(const QString& kid) {
    static const QStringList small{QStringLiteral("?123"), QStringLiteral("ABC"),
                                   QStringLiteral("enter"), QStringLiteral("paste")};
    return small.contains(kid) ? 20 : 30;
}

} // namespace

QFont keyLabelFont(int pixelSize) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    f.setPixelSize(pixelSize);
    return f;
}

KeyIcon::KeyIcon(const QString& resource) : m_svg(resource) {
    // An SVG that does not load leaves the size invalid and paint draws nothing; KeyFace then
    // falls back to the label.
    m_size = m_svg.isValid() ? QSizeF(m_svg.defaultSize()) : QSizeF();
}

void KeyIcon::paint(QPainter& p, const QRectF& box) const {
    if (m_svg.isValid())
        m_svg.render(&p, box);
}

KeyFace::KeyFace(const QString& kid, qreal width, qreal height, const KeyIcon* icon,
                 const Look& look)
    : m_kid(kid), m_top(look.top), m_bottom(look.bottom), m_icon(icon) {
    // The space bar's face is wider than the room it is given.
    const qreal faceWidth = kid == kSpace ? width * 1.5 : width;
    m_face = QRectF(0, 0, faceWidth, height);
    m_drawn = m_face;

    if (m_icon != nullptr && m_icon->isValid()) {
        QSizeF s = m_icon->size();
        // Icons are made smaller to fit but never larger: 60 by 30 in a key of 40 by 40 becomes 40
        // by 20, while 20 by 20 stays as it is.
        if (s.width() > width || s.height() > height)
            s.scale(width, height, Qt::KeepAspectRatio);
        const qreal x = kid == kSpace ? 0 : (width - s.width()) / 2;
        m_iconRect = QRectF(QPointF(x, (height - s.height()) / 2), s);
        m_drawn = m_drawn.united(m_iconRect);
        // A key with a usable icon gets no label paths. Paint depends on this split: it takes a
        // non-null m_iconRect as the sign to draw the icon and stop.
        return;
    }

    const QFont font = keyLabelFont(look.labelSize);
    const QFontMetricsF fm(font);
    const qreal textWidth = fm.horizontalAdvance(kid);
    const qreal textHeight = fm.ascent() + fm.descent();
    // Negative when the text is wider than the key: 60 in 40 gives -10. Dark keys move it to 0 and
    // let it run over on the right; light keys keep it centred and overlapping on both sides.
    qreal x = (width - textWidth) / 2;
    if (look.labelNeverLeftOfKey)
        x = std::max<qreal>(0, x);
    const qreal y = (height - textHeight) / 2;
    m_labelRect = QRectF(x, y, textWidth, textHeight);
    // addText takes the baseline and not the top, hence the added ascent.
    m_label.addText(QPointF(x, y + fm.ascent()), font, kid);
    // A thin inner shadow: the glyphs' edges facing the light, one pixel deep.
    m_labelShade = m_label.subtracted(m_label.translated(1, 1));
    m_drawn = m_drawn.united(m_labelRect);
}

void KeyFace::paint(QPainter& p) const {
    paintFace(p, m_face, m_top, m_bottom);
    if (m_pressed)
        paintFace(p, m_face, kPressedTop, kPressedBottom);
    if (m_icon != nullptr && !m_iconRect.isNull()) {
        // The icon is held as a plain pointer and not copied, so it must outlive the key.
        m_icon->paint(p, m_iconRect);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(m_label);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawPath(m_labelShade);
}

DarkKey::DarkKey(const QString& kid, qreal width, qreal height, const KeyIcon* icon)
    : KeyFace(kid, width, height, icon,
              Look{QColor(0x4B, 0x4D, 0x4C), QColor(0x33, 0x35, 0x34), darkLabelSize(kid), true}) {}

LightKey::LightKey(const QString& kid, qreal width, qreal height, const KeyIcon* icon,
                   DeviceLayer* vibrator)
    : KeyFace(kid, width, height, icon,
              Look{QColor(0x89, 0x89, 0x89), QColor(0x41, 0x41, 0x41), 36, false}),
      m_vibrator(vibrator) {}

void LightKey::press() {
    KeyFace::press();
    // The device's short vibration is the 50 ms one.
    if (m_vibrator != nullptr)
        m_vibrator->command(DeviceCommand::ShortVibrate);
}

std::unique_ptr<IKey> KeyFactory::getKey(const QString& c, qreal w, qreal h, const QString& t,
                                         const KeyIcon* icon, DeviceLayer* vibrator) {
    // Anything other than exactly "D" makes a light key. The vibrator goes to light keys alone, so
    // dark ones are silent when pressed.
    if (t == QLatin1String("D"))
        return std::make_unique<DarkKey>(c, w, h, icon);
    return std::make_unique<LightKey>(c, w, h, icon, vibrator);
}

} // namespace ozlet
