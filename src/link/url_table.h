#pragma once

#include <QString>

#include "net/request_slot.h"

namespace ozlet {

struct AppState;

// The base URLs every request is addressed to. They start from the host settings at every run
// and are replaced from the server's urls.php after each login and hourly; never stored.

// Sets the thirteen fields to their defaults (a base URL override from the settings replaces a
// field's default whole).
void seturls(AppState& s);

// While netconnected: fetches urls.php (from the https form of homeurl) on a fresh request.
void geturls(AppState& s);

// Replaces the table from a urls.php answer: the XML from its first "<", each `url` child of
// the root in turn, so the last one decides; a missing attribute empties its field. A base
// that is not an http(s) URL, or an http base for a field that is https by default, keeps the
// field as it was (loopback hosts excepted). An answer that is not well-formed changes nothing.
void goturls(AppState& s, const QString& answer);

// A failed refresh is ignored: the table keeps its values.
void goturlsIO(AppState& s, TransportError failure);

// The https form of a base URL: http upgraded (with the web role's secure port when the host is
// the web host), loopback and other bases unchanged.
QString secureBase(const AppState& s, const QString& base);

// The port a request to base goes to when it is upgraded to https: the web role's secure port
// for the web host, else -1 (https's own).
int securePort(const AppState& s, const QString& base);

} // namespace ozlet
