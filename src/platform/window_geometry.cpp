#include "platform/window_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/platform.h"

namespace ozlet {

namespace {

const QString kGeometryKey = QStringLiteral("window/geometry");

} // namespace

bool restoreWindowGeometry(QWidget& window, const Settings& settings) {
    const QByteArray saved = QByteArray::fromBase64(settings.value(kGeometryKey).toLatin1());
    if (saved.isEmpty() || !window.restoreGeometry(saved))
        return false;
    keepOnScreen(window);
    return true;
}

void saveWindowGeometry(const QWidget& window, Settings& settings) {
    settings.setValue(kGeometryKey, QString::fromLatin1(window.saveGeometry().toBase64()));
}

void keepOnScreen(QWidget& window) {
    if (window.isMaximized() || window.isFullScreen())
        return;
    QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    if (screen == nullptr)
        screen = window.screen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    // The frame's margins as the window system draws them, so the title bar stays reachable.
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    const int extraW = frame.width() - inner.width();
    const int extraH = frame.height() - inner.height();
    const QSize size = inner.size()
                           .boundedTo(QSize(area.width() - extraW, area.height() - extraH))
                           .expandedTo(window.minimumSize());
    if (size != inner.size())
        window.resize(size);
    const QSize outer(size.width() + extraW, size.height() + extraH);
    QPoint topLeft = window.frameGeometry().topLeft();
    topLeft.setX(
        qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() + 1 - outer.width())));
    topLeft.setY(
        qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() + 1 - outer.height())));
    if (topLeft != window.frameGeometry().topLeft())
        window.move(topLeft);
}

} // namespace ozlet
