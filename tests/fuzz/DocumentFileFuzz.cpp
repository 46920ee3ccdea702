// Opens arbitrary bytes as a document file through libgsf (run by hand, not in CI).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "document/CorvaneDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/qvare-fuzz-" + std::to_string(getpid()) + ".qvd";
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    CCorvaneDoc doc;
    doc.OnOpenDocument(CString::FromUtf8(path.c_str()));
    std::remove(path.c_str());
    return 0;
}
