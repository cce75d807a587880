// Module entry points. The host loads the module, calls DllMain on attach and detach, asks for the
// API version and sends its messages to acrxEntryPoint.
extern "C" {
__attribute__((visibility("default"))) int DllMain(void*, unsigned long, void*) { return 1; }
__attribute__((visibility("default"))) int acrxEntryPoint(int, void*) { return 0; }
__attribute__((visibility("default"))) int acrxGetApiVersion() { return 16; }
}
