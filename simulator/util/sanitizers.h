// Whether this build runs under AddressSanitizer, which g++ and clang announce differently:
// VELMORA_ADDRESS_SANITIZER is defined to 1 when it does.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ADDRESS_SANITIZER 1
#endif
#endif
