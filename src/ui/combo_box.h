#pragma once

#include <QComboBox>

#include "model/record_list.h"
#include "model/row_fields.h"
#include "ui/text_format.h"

namespace ozlet::ui {

// A drop-down whose rows are a RecordList: it shows each row's label field and follows every
// change of the list. The list must outlive the binding (unbind() or the box's end).
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);
    ~ComboBox() override;

    void bind(RecordList* list, const QString& labelField = rowfield::label);
    void unbind();
    RecordList* list() const { return m_list; }

    // The selected row (an empty record when none) and its index (-1 when none).
    Record selectedItem() const;
    int selectedIndex() const { return currentIndex(); }
    void setSelectedIndex(int index) { setCurrentIndex(index); }

    void setFormat(const TextFormat& format);
    const TextFormat& format() const { return m_format; }

private:
    void reload();

    RecordList* m_list = nullptr;
    int m_handle = 0;
    QString m_labelField;
    TextFormat m_format;
};

} // namespace ozlet::ui
