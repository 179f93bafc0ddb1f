/*
 * Calling conventions and export markers shared by the C headers for Corvane's
 * driver and plug-in libraries.
 *
 * On x86-64 (and every other 64-bit target) there is one C calling convention, so
 * CORVANE_REGCALL and CORVANE_STDCALL expand to nothing. A 32-bit x86 build keeps the
 * binary contract of the original 32-bit libraries:
 *
 *   CORVANE_REGCALL  the register convention: the first three arguments travel in
 *                    EAX, EDX and ECX, nothing on the stack (regparm(3));
 *   CORVANE_STDCALL  arguments on the stack, removed by the callee (stdcall).
 *
 * Results come back in EAX either way (a Boolean in its low 8 bits), and EBX, ESI,
 * EDI and EBP are preserved, as the compiler does for every function.
 *
 * Put the macro between the result type and the name, in a declaration as in a
 * function pointer type:
 *
 *   uint8_t CORVANE_STDCALL Example(void *record);
 *   typedef uint8_t (CORVANE_STDCALL *ExampleFunction)(void *record);
 *
 * CORVANE_EXPORT makes a function visible to the host that loads the library, also
 * when the library is built with hidden visibility by default.
 *
 * The macros use GCC attribute syntax, which GCC and Clang understand, MinGW-w64
 * included.
 */
#ifndef CORVANE_CALLCONV_H
#define CORVANE_CALLCONV_H

#if defined(__i386__)
#define CORVANE_REGCALL __attribute__((regparm(3)))
#define CORVANE_STDCALL __attribute__((stdcall))
#else
#define CORVANE_REGCALL
#define CORVANE_STDCALL
#endif

#if defined(_WIN32)
#define CORVANE_EXPORT __declspec(dllexport)
#else
#define CORVANE_EXPORT __attribute__((visibility("default")))
#endif

#endif /* CORVANE_CALLCONV_H */
