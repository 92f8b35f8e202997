#pragma once
// The confirmation asked before a game in progress is replaced by a new one.

#include "screens/confirm_dialog.h"

class NewGameDialog : public ConfirmDialog<NewGameDialog> {};
