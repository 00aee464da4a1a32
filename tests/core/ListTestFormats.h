// Layouts for the list tests, built from Config.ini-style field statements so
// that each test shows the layout it reads and writes.
#pragma once

#include <initializer_list>
#include <string>

#include "store/DataConfig.h"

namespace list_test {

// Fills `format` with the three delimiters and one field per statement, each
// written as after "FieldName=" in Config.ini ("MovieName|Order=0|Default=NOTNULL;").
inline void SetFormat(FileFormat& format, char row, char field, char sub, std::initializer_list<const char*> statements)
{
    format.FreeFieldDefs();
    format.RowDelimit = row;
    format.FieldDelimit = field;
    format.FieldSubDelimit = sub;
    format.FieldNumber = static_cast<uint16_t>(statements.size());
    for (const char* statement : statements) format.AddFieldDef(std::string("FieldName=") + statement);
}

}  // namespace list_test

#include "tests/support/CurrentLayouts.h"

namespace list_test {

// Reads the Config.ini of `folder` into Config and the current set of
// layouts, replacing what they held. True when it parsed without a message.
inline bool UseLayouts(const std::string& folder) { return testing_support::ReadLayouts(folder); }

}  // namespace list_test
