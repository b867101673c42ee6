#pragma once
// The ticket chooser, the bet entry and the bet display for the window catalogue, each made and
// loaded on the sample card (tests/betting/sample_card.h), without an owner.
class QWidget;

namespace qtest {

// The chooser opened by the betting window in the mode `ticketAction` ("New ", "Edit", "Cash").
QWidget* TicketChooserWindow(const char* ticketAction);
// The bet entry on a new ticket of race 2 with a bet of `betType` in its edit area (boxed when
// asked); bet type 0: stored ticket 3 brought in for editing, its edit area empty; -1: a new
// ticket of this transaction whose race has run since, only looked at.
QWidget* BetEntryWindow(int betType, bool boxed = false);
// The bet display of ticket 1's boxed Exacta (a coupled entry among its picks).
QWidget* BetDisplayWindow();

}  // namespace qtest
