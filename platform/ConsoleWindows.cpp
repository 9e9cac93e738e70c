// Windows: a program with windows starts with no console; it borrows the one it was started from.
// SPDX-FileCopyrightText: 2026 Tarnivel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Console.h"

#include <windows.h>

namespace tarnivel::platform {

void writeLine(const std::string& line) {
    const std::string text = line + "\r\n";
    // Output sent to a file or a pipe comes as a handle; a console window sends none.
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    bool borrowed = false;
    if ((out == nullptr || out == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        out = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, 0, nullptr);
        borrowed = true;
    }
    if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    if (borrowed) {
        CloseHandle(out);
        FreeConsole();
    }
}

}  // namespace tarnivel::platform
