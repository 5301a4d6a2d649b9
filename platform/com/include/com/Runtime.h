#pragma once
// The COM library calls: initialisation, task memory and object creation by class id.
#include <cstddef>

#include "com/Unknown.h"

// Per-thread initialisation count. Objects here are free-threaded and bound to no apartment, so
// nothing depends on it: the calls answer S_OK for a thread's first initialisation and S_FALSE for
// a nested one, and every successful call is to be matched by CoUninitialize.
constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
HRESULT CoInitialize(LPVOID reserved);
HRESULT CoInitializeEx(LPVOID reserved, DWORD concurrencyModel);
void CoUninitialize();

// Memory handed across interfaces (strings, arrays, media types); either side may free it.
LPVOID CoTaskMemAlloc(std::size_t size);
void CoTaskMemFree(LPVOID memory);

// Every server here is in process; CoCreateInstance does not look at the context.
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;

// Creates an object of the class and answers its interface `iid` in *object (null on failure).
// Classes built into the process (StBuiltInClass) come first; otherwise the class's module is the
// default value of HKEY_CLASSES_ROOT "CLSID\{clsid}\InprocServer32", the absolute path of a
// regular file. It is loaded once per process and never unloaded, and its DllGetClassObject gives
// the class factory. Results: REGDB_E_CLASSNOTREG for a class without a registration,
// CO_E_DLLNOTFOUND when the registered path is not an absolute path of a regular file,
// CO_E_ERRORINDLL when the file cannot be loaded or has no DllGetClassObject, and otherwise what
// the server answers (CLASS_E_CLASSNOTAVAILABLE for a class it does not serve, E_NOINTERFACE,
// CLASS_E_NOAGGREGATION ...).
HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object);
