#pragma once
// Line speeds that termios has no constant for, through termios2.
// Kept apart: the kernel's termios2 header cannot share a file with <termios.h>.

#include "platform/wintypes.h"

// Sets any rate on an open tty; 0 or an errno value.
int SetArbitraryBaud(int fd, DWORD baud);
// The output rate of an open tty; 0 or an errno value.
int QueryArbitraryBaud(int fd, DWORD* baud);
