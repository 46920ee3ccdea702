/*
 * Defines constructor and destructor where CPrintDialog is complete, as unique_ptr's deleter
 * needs.
 */
#include "platform/PrintInfo.h"

#include "platform/PrintDialog.h"

CPrintInfo::CPrintInfo() = default;
CPrintInfo::~CPrintInfo() = default;
