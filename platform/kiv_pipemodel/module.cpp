// placeholder translation unit; the module's services live in the other files of this folder.
