#pragma once

#include <QString>
#include <QWidget>
#include <memory>

namespace ozlet {

struct AppState;
class VideoView;

// The progressive players behind the ring's slots: a connection without a server and its
// stream, one pair a slot.

// Makes the slot's connection and stream.
void openslotstream(AppState& s, qint32 slot);
// Plays the URL on the slot's stream from its start.
void playslotstream(AppState& s, qint32 slot, const QString& url);
void pauseslotstream(AppState& s, qint32 slot);
// Closes the slot's stream and connection.
void closeslotstream(AppState& s, qint32 slot);

// A bubble's video pictures: the view the slot's player shows them on, painted over the
// holder (masked by a rounded rectangle of the given radius, 0 for none). Until a picture
// arrives the bubble's own placeholder shows through.
class SlotPictures : public QWidget {
    Q_OBJECT
public:
    SlotPictures(QWidget* holder, qreal radius);
    ~SlotPictures() override;
    VideoView* view() const { return m_view.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<VideoView> m_view;
    qreal m_radius;
};

// Shows the slot's pictures inside the holder; a later bubble on the same slot takes them.
void showSlotPictures(AppState& s, qint32 slot, QWidget* holder, qreal radius);

} // namespace ozlet
