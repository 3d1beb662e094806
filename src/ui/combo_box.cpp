/*
 * Fills a Qt drop-down from a RecordList and refills it completely through reload() whenever the
 * list reports a change. The handle from the list's bind() is kept so that unbind() can end the
 * callback, which captures this box.
 */
#include "ui/combo_box.h"

#include <QSignalBlocker>

#include "ui/label.h"

namespace ozlet::ui {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setFocusPolicy(Qt::NoFocus);
    m_format.font = QStringLiteral("Arial");
    m_format.size = 24;
    applyFormat(this, m_format);
}

ComboBox::~ComboBox() {
    unbind();
}

void ComboBox::bind(RecordList* list, const QString& labelField) {
    // The old list is left first, so only one list at a time calls reload().
    unbind();
    m_list = list;
    m_labelField = labelField;
    if (m_list != nullptr)
        m_handle = m_list->bind([this] { reload(); });
    reload();
}

void ComboBox::unbind() {
    if (m_list != nullptr && m_handle != 0)
        m_list->unbind(m_handle);
    m_list = nullptr;
    m_handle = 0;
}

Record ComboBox::selectedItem() const {
    if (m_list == nullptr)
        return {};
    return m_list->at(currentIndex());
}

void ComboBox::setFormat(const TextFormat& format) {
    m_format = format;
    applyFormat(this, format);
}

void ComboBox::reload() {
    // Read before clear(), which resets the index. With row 4 kept and 3 rows left, the box ends
    // on row 2.
    const int keep = currentIndex();
    {
        const QSignalBlocker block(this);
        clear();
        if (m_list != nullptr) {
            for (const Record& r : m_list->rows())
                addItem(r.str(m_labelField));
        }
    }
    if (count() > 0)
        setCurrentIndex(qBound(0, keep, count() - 1));
}

} // namespace ozlet::ui
