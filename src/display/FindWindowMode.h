#pragma once
// The five ways a find window is shown or hidden, for its owners (the view host, the list's find
// window) and for the window itself.
class wxWindow;

// 0 bring to the top (normal size when minimised), 1 minimised without activation, 2 shown without
// activation (normal size when minimised), 3 hidden, 4 shown as it is without activation. Answers
// whether the window was visible before, 0 without a window, the mode itself above 4.
int ApplyFindWindowMode(wxWindow* window, int mode);
