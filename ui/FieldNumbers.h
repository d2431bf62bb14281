#pragma once
// The number readers behind ReadField, one per number type. Each takes the
// text ReadField read from the field, stores the number it reads in value,
// and answers 1, or refuses the text at the field and answers 0.

#include "ui/EditReaders.h"

#include <string>

class TEditFieldCheck;

int ReadNumber(const TEditFieldCheck& field, const std::string& text, int& value,
               const TFieldRead<int>& how);
int ReadNumber(const TEditFieldCheck& field, const std::string& text, unsigned int& value,
               const TFieldRead<unsigned int>& how);
int ReadNumber(const TEditFieldCheck& field, const std::string& text, long& value,
               const TFieldRead<long>& how);
int ReadNumber(const TEditFieldCheck& field, const std::string& text, unsigned long& value,
               const TFieldRead<unsigned long>& how);
int ReadNumber(const TEditFieldCheck& field, const std::string& text, unsigned char& value,
               const TFieldRead<unsigned char>& how);
int ReadNumber(const TEditFieldCheck& field, const std::string& text, float& value,
               const TFieldRead<float>& how);
int ReadNumber(const TEditFieldCheck& field, const std::string& text, TFloatDecimals& value,
               const TFieldRead<TFloatDecimals>& how);
// Reads the field afresh, whatever the text ReadField read.
int ReadNumber(const TEditFieldCheck& field, const std::string& text, TInt64Halves& value,
               const TFieldRead<TInt64Halves>& how);
