#pragma once
// The key filter of the numeric text boxes.

namespace q {

// The key code to let through, or 0 (after one beep) to drop the key.
int FilterNumericKey(int key, bool allowMinus);

}  // namespace q
