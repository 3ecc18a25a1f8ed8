/*
 * Words an errno value, falling back to its number when strerrordesc_np knows none.
 */
#include "framework/ErrorText.h"

#include <cstring>

std::string ErrorText(int error)
{
  if (const char* text = strerrordesc_np(error)) return text;
  return "unknown error " + std::to_string(error);
}
