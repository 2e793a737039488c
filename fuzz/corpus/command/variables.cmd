* variables and vectors
set x = 3
set list = ( a b c )
let v = vector(5)
let w = v * 2 + 1
print v w
echo done
unset x
