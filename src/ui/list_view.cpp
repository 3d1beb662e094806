#include "ui/list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/skin.h"

namespace ozlet::ui {

ListView::ListView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
    m_format.font = QStringLiteral("Arial");
    m_format.size = 24;
}

ListView::~ListView() {
    unbind();
}

void ListView::bind(RecordList* list, const QString& labelField) {
    unbind();
    m_list = list;
    m_labelField = labelField;
    if (m_list != nullptr)
        m_handle = m_list->bind([this] { listChanged(); });
    listChanged();
}

void ListView::unbind() {
    if (m_list != nullptr && m_handle != 0)
        m_list->unbind(m_handle);
    m_list = nullptr;
    m_handle = 0;
    m_selected = -1;
    m_pressed = -1;
    m_highlight = -1;
    update();
}

void ListView::setRowHeight(int height) {
    m_rowHeight = qMax(1, height);
    update();
}

void ListView::setSelectedIndex(int index) {
    m_selected = (index >= 0 && index < length()) ? index : -1;
    update();
}

void ListView::setHighlightedIndex(int index) {
    const int next = (index >= 0 && index < length()) ? index : -1;
    if (next == m_highlight)
        return;
    m_highlight = next;
    update();
}

void ListView::setSeparatorColor(const QColor& color) {
    m_separator = color;
    update();
}

Record ListView::selectedItem() const {
    if (m_list == nullptr || m_selected < 0)
        return {};
    return m_list->at(m_selected);
}

void ListView::setFormat(const TextFormat& format) {
    m_format = format;
    update();
}

void ListView::setSkins(const QString& listSkin, const QString& cellSkin) {
    m_listSkin = listSkin;
    m_cellSkin = cellSkin;
    update();
}

int ListView::rowAt(const QPoint& pos) const {
    if (pos.x() < 0 || pos.x() >= width() || pos.y() < 0)
        return -1;
    const int row = pos.y() / m_rowHeight;
    return row < length() ? row : -1;
}

QRect ListView::rowRect(int index) const {
    return {0, index * m_rowHeight, width(), m_rowHeight};
}

void ListView::listChanged() {
    // A changed list keeps the selection only while the row still exists.
    if (m_selected >= length())
        m_selected = -1;
    if (m_highlight >= length())
        m_highlight = -1;
    m_pressed = -1;
    update();
}

void ListView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_listSkin.isEmpty())
        p.drawImage(0, 0, renderSkin(m_listSkin, size()));
    if (m_list == nullptr)
        return;
    p.setFont(m_format.qfont());
    p.setPen(m_format.hasColor ? m_format.color : QColor(Qt::black));
    for (int i = 0; i < m_list->length(); ++i) {
        const QRect r = rowRect(i);
        if (r.top() >= height())
            break;
        const bool lit = i == m_pressed || i == m_selected || i == m_highlight;
        if (lit && !m_cellSkin.isEmpty())
            p.drawImage(r.topLeft(), renderSkin(m_cellSkin, r.size()));
        if (m_separator.isValid() && i > 0)
            p.fillRect(QRect(r.left() + 12, r.top(), r.width() - 24, 1), m_separator);
        const Qt::Alignment h = m_format.align & Qt::AlignHorizontal_Mask;
        p.drawText(r.adjusted(16, 0, -16, 0), (h ? h : Qt::AlignLeft) | Qt::AlignVCenter,
                   m_list->at(i).str(m_labelField));
    }
}

void ListView::mousePressEvent(QMouseEvent* event) {
    m_pressed = rowAt(event->position().toPoint());
    update();
    event->accept();
}

void ListView::mouseReleaseEvent(QMouseEvent* event) {
    m_pressed = -1;
    setSelectedIndex(rowAt(event->position().toPoint()));
    event->accept();
    Q_EMIT clicked();
}

void ListView::mouseMoveEvent(QMouseEvent* event) {
    setHighlightedIndex(rowAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void ListView::leaveEvent(QEvent* event) {
    setHighlightedIndex(-1);
    QWidget::leaveEvent(event);
}

void ListView::keyPressEvent(QKeyEvent* event) {
    const int n = length();
    switch (event->key()) {
    case Qt::Key_Down:
        if (n > 0)
            setHighlightedIndex(m_highlight < 0 ? 0 : qMin(m_highlight + 1, n - 1));
        break;
    case Qt::Key_Up:
        if (n > 0)
            setHighlightedIndex(m_highlight < 0 ? n - 1 : qMax(m_highlight - 1, 0));
        break;
    case Qt::Key_Home:
        setHighlightedIndex(0);
        break;
    case Qt::Key_End:
        setHighlightedIndex(n - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_highlight >= 0) {
            setSelectedIndex(m_highlight);
            Q_EMIT clicked();
        }
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

} // namespace ozlet::ui
