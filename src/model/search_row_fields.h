#pragma once

#include <QString>

#include "model/contact_fields.h"
#include "model/row_fields.h"

namespace ozlet {

// Fields of a directory search row: one user of a directory or blocked-list answer.
namespace searchfield {
using contactfield::Ago;
using contactfield::Pic;
using contactfield::RName;
using contactfield::RUserName;
using contactfield::Status;
using contactfield::StatusText;
using rowfield::data;  // the user id
using rowfield::label; // nickname, user id and full name, for the confirmation and the add
} // namespace searchfield

} // namespace ozlet
