#pragma once
// The quit confirmation, on the table and on the title screen.

#include "screens/confirm_dialog.h"

class QuitDialog : public ConfirmDialog<QuitDialog> {};
