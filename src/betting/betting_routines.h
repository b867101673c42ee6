#pragma once
// How the betting window's dialogs open one another. The betting window opens the ticket chooser
// and the bet entry, the ticket chooser opens the bet entry; each dialog's file fills its routine
// when the betting windows are registered, so each window is built and tested on its own (a test
// puts a stand-in in the routine it needs).
#include <functional>

class QWidget;

namespace q {

struct BettingRoutines {
  // The ticket chooser frmTicketHeader, modal, owned by `owner` (the betting window), in the
  // mode of g.betting.TicketAction ("New ", "Edit" or "Cash"); returns when it has closed.
  std::function<void(QWidget* owner)> ShowTicketHeader;
  // The bet entry frmPlaceBets, modal, owned by the betting window, on the entry
  // g.betting.CurTranTicket with g.SelTicket and g.betting.TicketAction set by the caller;
  // returns when it has closed.
  std::function<void(QWidget* owner)> ShowPlaceBets;
};

// The one set of routines of the betting windows.
BettingRoutines& Betting();

}  // namespace q
