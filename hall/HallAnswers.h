#pragma once

class IDataX;

// The record of a server answer carried by a notification when its command
// name is the expected one; null otherwise (another command, no record).
IDataX* hallAnswerRecord(void* object, const char* command);
// Whether a notification carries a server answer of that command, with or
// without its record.
bool isHallAnswer(void* object, const char* command);
