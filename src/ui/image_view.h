#pragma once

#include <QImage>
#include <QNetworkReply>
#include <QPointer>
#include <QUrl>
#include <QWidget>

class QNetworkAccessManager;

namespace ozlet::ui {

// A picture: from a resource or file path (SVG or raster), from bytes, or loaded from a URL.
// A new load cancels the one in flight; a cancelled or replaced load reports nothing. The
// picture is stretched to the view unless told to keep its proportions.
class ImageView : public QWidget {
    Q_OBJECT
public:
    enum class Fit { Stretch, Contain, Cover };

    explicit ImageView(QWidget* parent = nullptr);
    ~ImageView() override;

    void setSource(const QString& path);
    QString source() const { return m_source; }
    bool loadBytes(const QByteArray& bytes);
    void setImage(const QImage& image);
    // Starts a GET; loaded() or failed() follows later (HTTP status 400 or more fails). A load
    // whose address carries a credential follows no redirect (a redirect then fails).
    void load(QNetworkAccessManager& network, const QUrl& url, bool followRedirects = true);
    void cancel();
    bool isLoading() const { return m_reply != nullptr; }
    QUrl url() const { return m_url; }

    QImage image() const { return m_image; }
    bool hasImage() const { return !m_image.isNull() || !m_source.isEmpty(); }
    void clear();

    void setSmoothing(bool on);
    void setFit(Fit fit);
    Fit fit() const { return m_fit; }
    // Draws the picture inside a circle (avatars, unread heads).
    void setCircular(bool on);
    // True when someone listens to its touches; otherwise touches pass through to what lies
    // below.
    bool tappable() const;

Q_SIGNALS:
    void loaded();
    void failed();
    void progress(qint64 received, qint64 total);
    void pressed();
    void released();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void finished(QNetworkReply* reply);

    QString m_source;
    QImage m_image;
    QUrl m_url;
    QPointer<QNetworkReply> m_reply;
    bool m_smooth = true;
    bool m_circular = false;
    Fit m_fit = Fit::Stretch;
};

} // namespace ozlet::ui
