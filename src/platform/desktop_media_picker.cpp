/*
 * Lets the user choose a picture or video in a file dialog and reports the outcome through
 * callbacks. Browsing returns at once, and the answer comes later from the event loop.
 */
#include "platform/desktop_media_picker.h"

#include <QFileDialog>
#include <QStandardPaths>
#include <memory>

namespace ozlet {

namespace {

// A non-blocking dialog: it answers once and deletes itself.
void openDialog(const QString& title, const QString& filter, QStandardPaths::StandardLocation where,
                MediaPicker::Picked picked, MediaPicker::Ended cancelled) {
    auto* dialog = new QFileDialog(nullptr, title, QStandardPaths::writableLocation(where), filter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Shared by both handlers. A choice sets it before calling picked, so the finished signal that
    // follows does not count as a cancel too.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [picked, answered](const QString& path) {
                         *answered = true;
                         if (picked)
                             picked(path);
                     });
    QObject::connect(dialog, &QDialog::finished, dialog, [cancelled, answered](int) {
        if (!*answered && cancelled)
            cancelled();
        *answered = true;
    });
    // Returns without waiting, which is why the handlers hold their own copies of the callbacks.
    dialog->open();
}

} // namespace

void DesktopMediaPicker::browseImage(Picked picked, Ended cancelled, Ended failed) {
    // A dialog ends only as picked or cancelled, so this callback is not used.
    Q_UNUSED(failed);
    openDialog(QStringLiteral("Choose a picture"),
               QStringLiteral("Pictures (*.jpg *.jpeg *.png *.gif *.bmp)"),
               QStandardPaths::PicturesLocation, std::move(picked), std::move(cancelled));
}

void DesktopMediaPicker::browseVideo(Picked picked, Ended cancelled) {
    openDialog(QStringLiteral("Choose a video"), QStringLiteral("Videos (*.mp4 *.mov *.3gp *.flv)"),
               QStandardPaths::MoviesLocation, std::move(picked), std::move(cancelled));
}

void DesktopMediaPicker::capture(Capture kind, Picked picked, Ended cancelled, Ended failed) {
    Q_UNUSED(kind);
    Q_UNUSED(picked);
    Q_UNUSED(cancelled);
    // Called before capture() returns, unlike the answers of the browse calls.
    if (failed)
        failed();
}

} // namespace ozlet
