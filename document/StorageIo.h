#pragma once
// Small helpers over the compound-file layer for the document's streams and storages.

#include <functional>

#include "platform/CompoundFile.h"

// Children opened for reading; null when absent.
IStream* OpenChildStream(IStorage* parent, LPCWSTR name);
IStorage* OpenChildStorage(IStorage* parent, LPCWSTR name);
IStorage* CreateChildStorage(IStorage* parent, LPCWSTR name);

// Opens a child stream, runs the reader on it and releases it; FALSE when it is absent.
BOOL WithChildStream(IStorage* parent, LPCWSTR name, const std::function<HRESULT(IStream*)>& reader);
// Creates a child stream, runs the writer on it, releases it and commits the parent.
HRESULT WithNewStream(IStorage* parent, LPCWSTR name, const std::function<HRESULT(IStream*)>& writer);

// Bytes from the stream's position to its end.
ULONGLONG StreamBytesLeft(IStream* stream);
