// The window backend lands with the window issue.
