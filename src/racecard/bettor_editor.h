#pragma once
// The one way into the bettor editor, for the bettor list and the ticket chooser's Add New
// Bettor alike.
class QWidget;

namespace q {

// Shows the bettor editor frmEditBettor modally, owned by `owner` (the main window), on SelBettor
// (0: a new bettor); returns when it has closed. After a successful OK, SelBettor holds the saved
// bettor's number and AbortFlag is False; after Cancel or a close without saving, SelBettor is as
// it was and AbortFlag too.
void ShowEditBettor(QWidget* owner);

}  // namespace q
