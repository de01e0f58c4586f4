/*
 * Copies the whole primary screen into an uncompressed 24-bit BMP file, and reads from the
 * environment the folder that screenshots go to. save_screen reads all the pixels through a memory
 * device context first, and writes the file only after that succeeds.
 */
#include "screen_capture.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

#include "program_process.h"
#include "toolkit/win32/gdi.h"

namespace namer::e2e {

bool save_screen(const std::wstring& path) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    // Each BMP row is padded to a multiple of four bytes: a width of 1366 gives 4098 bytes, which
    // rounds up to 4100.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = height; // bottom-up, as BMP files store rows
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(stride * height);
    std::vector<unsigned char> pixels(header.biSizeImage);

    // The GDI objects live only inside the inner block. copied stays false if the copy fails or if
    // GetDIBits returns fewer than height rows.
    bool copied = false;
    {
        gdi::WindowDc screen(nullptr);
        gdi::MemoryDc memory(screen);
        gdi::Bitmap bitmap(CreateCompatibleBitmap(screen, width, height));
        gdi::Selection selected(memory, bitmap);
        copied = BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY) &&
                 GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
                           reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS) == height;
    }
    if (!copied)
        return false;

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    // At 24 bits there is no color table, so the pixels start right after the two headers.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + header.biSizeImage;
    OwnedHandle out(
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (out.get() == INVALID_HANDLE_VALUE) {
        out.release();
        return false;
    }
    DWORD written = 0;
    return WriteFile(out.get(), &file, sizeof file, &written, nullptr) &&
           WriteFile(out.get(), &header, sizeof header, &written, nullptr) &&
           WriteFile(out.get(), pixels.data(), header.biSizeImage, &written, nullptr);
}

std::wstring screenshot_folder() {
    const char* folder = std::getenv("NAMER_E2E_SCREENSHOTS");
    // An unset or empty variable gives an empty path.
    return folder && *folder ? windows_path(folder) : std::wstring();
}

} // namespace namer::e2e
