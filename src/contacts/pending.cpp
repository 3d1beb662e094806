// Contacts and directory operations that are not built yet: each only records its call.
#include "contacts/contacts.h"
#include "shell/app_state.h"

namespace ozlet {

} // namespace ozlet
