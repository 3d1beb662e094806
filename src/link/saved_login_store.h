#pragma once

#include <QByteArray>
#include <QString>

namespace ozlet {

struct AppState;

// The saved login's text ("user||stepped hash") is kept on disk sealed with AES-256-GCM under
// the key store's key. A file in the old plain form is still read.
QByteArray sealSavedLogin(const QByteArray& key, const QString& text);

struct SavedLoginFile {
    bool found = false;         // a readable text came out of the file
    bool protectedForm = false; // it was sealed (false: the plain form, to be rewritten)
    QString text;
};

// Unseals or takes the plain form. A sealed file that does not open under key (another key,
// tampered, truncated) gives found == false.
SavedLoginFile openSavedLogin(const QByteArray& key, const QByteArray& file);

// Reads s.lfile through the file store and the key store.
SavedLoginFile readSavedLoginFile(AppState& s);

// Writes s.lfile sealed, with the file 0600 and its folder 0700. False when no key is to be had
// or the write failed; the old file is then left as it was.
bool writeSavedLoginFile(AppState& s, const QString& text);

// A file just read in the plain form is written back sealed at once, whether or not it will log
// in: the hash must not wait on disk for the next successful login. Anything else is left.
void sealPlainSavedLogin(AppState& s, const SavedLoginFile& file);

} // namespace ozlet
