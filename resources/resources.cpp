// The resources are compiled into this library; linking it is all a user needs to do.
namespace lumetra { int resourcesLinked = 1; }
