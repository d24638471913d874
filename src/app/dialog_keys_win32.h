// Keyboard for every open dialog, not only the innermost one.
#pragma once

namespace hm {

// The music controller and the volume dialog have no owner and run modal loops of their own,
// nested in whichever dialog loop runs when they open. Only the innermost loop hands keys to
// the dialog manager, and only for its own dialog, so Tab, Enter and the mnemonics of an outer
// one (the controller under the volume dialog that its own button opened) would do nothing.
// These route each key to the dialog it was typed in.
void installDialogKeys();
void removeDialogKeys();

}  // namespace hm
