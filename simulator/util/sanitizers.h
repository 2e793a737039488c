// Whether this build runs under AddressSanitizer or ThreadSanitizer, which g++ and clang
// announce differently: VELMORA_ADDRESS_SANITIZER or VELMORA_THREAD_SANITIZER is defined to 1
// when it does.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(__SANITIZE_THREAD__)
#define VELMORA_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELMORA_THREAD_SANITIZER 1
#endif
#endif
